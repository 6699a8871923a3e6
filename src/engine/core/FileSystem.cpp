/*
 * Reads, replaces and resolves files. A write goes to a temporary file that is renamed over the
 * target, either on the calling thread or on one worker thread fed by a queue. Reads, existence
 * checks, deletes and direct writes first wait for a queued write to the same path, so a caller
 * sees its own earlier write. Names relative to the write root go through ResolveInside, which
 * refuses those that lead out of it.
 */
#include "engine/core/FileSystem.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <exception>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

std::string ErrnoText(int err) {
    return std::system_category().message(err);
}

// Outside data may hold anything; keep log lines on one printable line.
std::string Printable(std::string_view text) {
    std::string out;
    // Cuts at 200 bytes. Bytes from 0x80 up pass unchanged, so UTF-8 names stay readable.
    for (char c : text.substr(0, 200))
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return out;
}

// "a/b/" ends in an empty part and becomes "a/b"; a bare "/" has no relative part and stays. With
// the empty part left in, IsWithin would find no match for anything below the folder.
fs::path WithoutTrailingSeparator(fs::path p) {
    if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
    return p;
}

IoResult WriteAtomicNow(const fs::path& file, std::string_view bytes);

// The worker thread behind WriteAtomicSoon: started on the first write asked of it, it
// empties its queue and stops when the program ends.
class BackgroundWrites final {
  public:
    // Even a reader that only waits creates this object, but the thread starts in Add.
    static BackgroundWrites& Get() {
        static BackgroundWrites writes;
        return writes;
    }

    // Run returns only when the queue is empty, so the join also writes out what is still queued.
    // The flag is set under the lock so that the worker cannot miss it between testing its
    // condition and going to sleep.
    ~BackgroundWrites() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    void Add(fs::path file, std::string bytes, std::function<void(const IoResult&)> done) {
        std::lock_guard lock(mutex_);
        // A job still in the queue takes the newer bytes in place and gathers the callbacks of
        // both requests, which then share the result of one write. A job already being written has
        // left the queue, so a request made meanwhile becomes a new job.
        auto same = std::find_if(queue_.begin(), queue_.end(),
                                 [&](const Job& job) { return job.file == file; });
        if (same != queue_.end()) {
            same->bytes = std::move(bytes);
            if (done) same->done.push_back(std::move(done));
        } else {
            // Counts jobs queued or being written. It goes up before the job is queued and down
            // after the job is done, so the test without a lock in Wait does not take a busy queue
            // for an empty one.
            pending_.fetch_add(1);
            Job job{std::move(file), std::move(bytes), {}};
            if (done) job.done.push_back(std::move(done));
            queue_.push_back(std::move(job));
        }
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
        wake_.notify_all();
    }

    // Waits until nothing for `file` (or anything at all, without one) is queued or writing.
    void Wait(const fs::path* file) {
        if (pending_.load() == 0) return;
        std::unique_lock lock(mutex_);
        // Paths are compared as spelled, so "a/b" and "a/./b" are different files here. Writers
        // and readers of a file need the same spelling for the wait to work.
        landed_.wait(lock, [&] {
            if (!file) return queue_.empty() && !writing_;
            if (writing_ && *writing_ == *file) return false;
            return std::none_of(queue_.begin(), queue_.end(),
                                [&](const Job& job) { return job.file == *file; });
        });
    }

  private:
    struct Job {
        fs::path file;
        std::string bytes;
        std::vector<std::function<void(const IoResult&)>> done;
    };

    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and nothing left to write
            Job job = std::move(queue_.front());
            queue_.pop_front();
            // Points into the local job, so it has to be cleared under the lock before the job
            // goes out of scope.
            writing_ = &job.file;
            // Disk work and callbacks run without the lock, so other threads can go on queueing.
            lock.unlock();
            const IoResult result = WriteAtomicNow(job.file, job.bytes);
            // Callbacks run on this thread while the file still counts as being written.
            // FinishWrites therefore waits for them too, and a callback must not itself wait for
            // this file.
            for (auto& done : job.done) {
                try {
                    done(result);
                } catch (const std::exception& e) {  // never the end of the writer
                    Log::Error(std::string("After writing ") + job.file.string() + ": " + e.what());
                }
            }
            lock.lock();
            writing_ = nullptr;
            pending_.fetch_sub(1);
            landed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, landed_;
    std::deque<Job> queue_;
    const fs::path* writing_ = nullptr;
    std::atomic<int> pending_{0};
    bool stopping_ = false;
    std::thread worker_;
};

// Called by every operation that looks at a file, so none sees it before its queued write.
void AwaitWrite(const fs::path& file) {
    BackgroundWrites::Get().Wait(&file);
}

// Compares whole parts, not characters: "/data" holds "/data/x" and itself, but not "/database".
bool IsWithin(const fs::path& base, const fs::path& candidate) {
    auto [b, c] = std::mismatch(base.begin(), base.end(), candidate.begin(), candidate.end());
    return b == base.end();
}

fs::path DefaultWriteRoot() {
    // SDL hands over a string that ends in a separator and that the caller must free, so it is
    // copied into a path first. The fallback below carries the user id, which keeps accounts on
    // one machine apart.
    if (char* pref = SDL_GetPrefPath("Quarnell", "GruskVigrun")) {
        fs::path root = WithoutTrailingSeparator(fs::path(pref));
        SDL_free(pref);
        return root;
    }
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    fs::path fallback = temp / ("gruskvigrun-data-" + std::to_string(::getuid()));
    Log::Error("No per-user data folder (" + std::string(SDL_GetError()) + "); using " +
               fallback.string() + ", progress may not last");
    return fallback;
}

// A private folder that only this user can reach. A folder of the expected name that belongs
// to someone else (or is a link) is never used: files put there could be read or swapped.
bool UsablePrivateFolder(const fs::path& folder) {
    struct stat st {};
    // lstat describes a link itself and not its target, so a link fails the folder test.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    // Takes away access for group and others if there is any: 0755 & 077 is 055, so the mode
    // becomes 0700.
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return false;
    return true;
}

}  // namespace

FileSystem::FileSystem() : FileSystem(DefaultWriteRoot()) {}

FileSystem::FileSystem(fs::path writeRoot) {
    SetWriteRoot(std::move(writeRoot));
}

void FileSystem::SetWriteRoot(fs::path writeRoot) {
    // The root is kept even if it cannot be made; Write and CheckWriteRoot try to make it again.
    writeRoot_ = WithoutTrailingSeparator(std::move(writeRoot));
    if (!MakeDirectories(writeRoot_))
        Log::Error("Cannot make the data folder " + writeRoot_.string());
}

std::optional<fs::path> FileSystem::InWriteRoot(std::string_view relative) const {
    return ResolveInside(writeRoot_, relative);
}

IoResult FileSystem::Write(std::string_view relative, std::string_view bytes) const {
    std::optional<fs::path> file = InWriteRoot(relative);
    if (!file) return IoResult::Failure(std::string(relative) + ": refused path");
    if (!MakeDirectories(file->parent_path()))
        return IoResult::Failure(std::string(relative) + ": cannot make its folder");
    return WriteAtomic(*file, bytes);
}

// Creates and removes a probe file, because permission bits alone do not reveal a read-only disk.
// The process id in its name keeps two running copies from removing each other's probe. An empty
// writeRootProblem_ means the check passed.
IoResult FileSystem::CheckWriteRoot() {
    writeRootProblem_.clear();
    const fs::path probe = writeRoot_ / (".write-check-" + std::to_string(::getpid()));
    if (!MakeDirectories(writeRoot_)) {
        writeRootProblem_ = "the folder cannot be made";
    } else {
        int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) {
            writeRootProblem_ = ErrnoText(errno);
        } else {
            ::close(fd);
            ::unlink(probe.c_str());
        }
    }
    if (writeRootProblem_.empty()) return {};
    Log::Error("Progress cannot be kept: the data folder " + writeRoot_.string() +
               " cannot be written (" + writeRootProblem_ + ")");
    return IoResult::Failure(writeRootProblem_);
}

std::optional<std::string> FileSystem::Read(std::string_view relative) const {
    std::optional<fs::path> file = InWriteRoot(relative);
    return file ? ReadText(*file) : std::nullopt;
}

// Settles on a folder once and returns the remembered one from then on. It tries a fixed per-user
// name in the temporary folder, then a random name there, and last "Cache" in the write root.
const fs::path& FileSystem::cacheRoot() const {
    if (!cacheRoot_.empty()) return cacheRoot_;
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    const std::string base = "gruskvigrun-" + std::to_string(::getuid());
    fs::path wanted = temp / base;
    // A folder that already exists is accepted if it passes the ownership check, so later runs
    // find the same cache.
    if ((::mkdir(wanted.c_str(), 0700) == 0 || errno == EEXIST) && UsablePrivateFolder(wanted)) {
        cacheRoot_ = wanted;
        return cacheRoot_;
    }
    std::string pattern = (temp / (base + "-XXXXXX")).string();
    // mkdtemp replaces the six X's inside the string itself, which is why the pattern is a mutable
    // string and becomes the result.
    if (::mkdtemp(pattern.data())) {
        cacheRoot_ = pattern;
    } else {
        cacheRoot_ = writeRoot_ / "Cache";
        MakeDirectories(cacheRoot_);
    }
    Log::Warn("Temporary folder " + wanted.string() + " is not usable; caching in " +
              cacheRoot_.string());
    return cacheRoot_;
}

namespace {

// The whole of a regular file. A folder, a file this user may not read and a failing read
// are told in one log line and give none; a missing file gives none without a word, since
// most readers ask for files that are not there yet.
std::optional<std::string> ReadWhole(const fs::path& file) {
    AwaitWrite(file);
    auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        Log::Warn("Cannot read " + file.string() + ": " + why);
        return std::nullopt;
    };
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        return refuse(ErrnoText(errno));
    }
    struct stat st {};
    // Opening a folder for reading can succeed, so it is caught here. Asking the descriptor and
    // not the path means that the file examined is the one that will be read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        return refuse(folder ? "it is a folder" : "it is not a plain file");
    }
    std::string bytes;
    // The size is just a hint for the allocation; the loop reads until the end, even if the file
    // has grown or shrunk since.
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because close may change errno.
            const int err = errno;
            ::close(fd);
            return refuse(ErrnoText(err));
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// Fills a temporary file beside the target, syncs it and renames it over the target. The rename
// replaces the name in one step, so a reader finds the old contents or the new, not a mixture.
IoResult WriteAtomicNow(const fs::path& file, std::string_view bytes) {
    // A file that already holds these bytes is left as it is: writing it again changes
    // nothing but costs two syncs to the disk, and the game writes its save and settings at
    // moments when they may not have changed (leaving right after a save, a setting set to
    // the value it had).
    {
        std::error_code ec;
        if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == bytes.size() && !ec) {
            std::ifstream in(file, std::ios::binary);
            std::string held(bytes.size(), '\0');
            if (in.read(held.data(), static_cast<std::streamsize>(held.size())) && held == bytes)
                return {};
        }
    }
    static std::atomic<unsigned> counter{0};
    const std::string name = file.filename().string();
    fs::path temp = file;
    // The process id and counter keep processes and threads off each other's file, as in
    // "save.dat.tmp-4711-3". It lies in the target's folder because a rename cannot cross file
    // systems.
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);

    // The error code arrives as an argument, read before unlink can change errno.
    auto fail = [&](const std::string& what, int err) {
        ::unlink(temp.c_str());
        return IoResult::Failure(name + ": " + what + ": " + ErrnoText(err));
    };

    // O_EXCL fails if the name is already taken. That case returns without going through fail,
    // which would delete a file this call did not create.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return IoResult::Failure(name + ": cannot create: " + ErrnoText(errno));
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // One call may take only part of the data: if 4 of 10 bytes are taken, the next call
        // starts at the fifth with 6 left. A call that takes nothing ends the loop as an I/O
        // error.
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int err = n < 0 ? errno : EIO;
            ::close(fd);
            return fail("cannot write", err);
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // Must come before the rename, or a power cut could leave the final name on incomplete
    // contents.
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return fail("cannot flush", err);
    }
    if (::close(fd) != 0) return fail("cannot close", errno);
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail("cannot replace", errno);

    // The rename itself must reach the disk too, or a power cut could undo it.
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened or synced does not fail the write, since the new contents are
    // already in place.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

}  // namespace

std::optional<std::string> FileSystem::ReadText(const fs::path& file) {
    std::optional<std::string> text = ReadWhole(file);
    // Drops a UTF-8 byte order mark, so that parsers start at the first real character; ReadBinary
    // keeps it.
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadBinary(const fs::path& file) {
    std::optional<std::string> bytes = ReadWhole(file);
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

std::optional<fs::path> FileSystem::SetAside(const fs::path& file, std::string_view mark,
                                             bool keepOriginal) {
    AwaitWrite(file);
    fs::path aside;
    // Counts up to the first free name, so earlier copies survive: with mark "bad" and
    // "save.dat.bad-1" present, the result is "save.dat.bad-2". A rename onto a taken name would
    // replace that file.
    for (int n = 1;; ++n) {
        aside = file;
        aside += "." + std::string(mark) + "-" + std::to_string(n);
        if (!Exists(aside)) break;
    }
    std::error_code ec;
    if (keepOriginal)
        fs::copy(file, aside, fs::copy_options::recursive, ec);
    else
        fs::rename(file, aside, ec);
    if (ec) {
        Log::Error("Cannot keep " + file.string() + " aside as " + aside.filename().string() +
                   ": " + ec.message());
        return std::nullopt;
    }
    return aside;
}

IoResult FileSystem::WriteAtomic(const fs::path& file, std::string_view bytes) {
    // Without the wait, older bytes still in the queue could land after these and win.
    AwaitWrite(file);
    return WriteAtomicNow(file, bytes);
}

// In the background `done` runs on the worker thread, and bytes still queued for the same file are
// replaced by these. Otherwise both the write and `done` finish before this returns.
void FileSystem::WriteAtomicSoon(fs::path file, std::string bytes,
                                 std::function<void(const IoResult&)> done) {
    if (!writesInBackground()) {
        const IoResult result = WriteAtomic(file, bytes);
        if (done) done(result);
        return;
    }
    BackgroundWrites::Get().Add(std::move(file), std::move(bytes), std::move(done));
}

namespace {
std::atomic<bool> gWritesInBackground{false};
}  // namespace

void FileSystem::SetWritesInBackground(bool on) {
    // Writes queued earlier land before the switch to direct writing.
    if (!on) FinishWrites();
    gWritesInBackground = on;
}

bool FileSystem::writesInBackground() {
    return gWritesInBackground;
}

void FileSystem::FinishWrites() {
    BackgroundWrites::Get().Wait(nullptr);
}

bool FileSystem::Exists(const fs::path& path) {
    AwaitWrite(path);
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileSystem::IsFile(const fs::path& path) {
    AwaitWrite(path);
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool FileSystem::IsDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FileSystem::Delete(const fs::path& path) {
    AwaitWrite(path);
    std::error_code ec;
    fs::remove(path, ec);
    // Success means that nothing is left under the name, so a missing file counts as deleted and a
    // folder with contents, which remove leaves alone, does not. symlink_status also sees a link
    // whose target is gone.
    return !fs::exists(fs::symlink_status(path, ec));
}

bool FileSystem::MakeDirectories(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // create_directories returns false for a folder that was already there, so the folder itself
    // is asked.
    return fs::is_directory(folder, ec);
}

std::vector<std::string> FileSystem::List(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list; an error on the way ends it with the
    // names found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // Directory order is unspecified, so sorting gives callers a repeatable one.
    std::sort(names.begin(), names.end());
    return names;
}

// Checks the text of the name first, then follows it on disk part by part. The result need not
// exist yet, which lets Write use it for new files.
std::optional<fs::path> FileSystem::ResolveInside(const fs::path& root, std::string_view relative) {
    auto refuse = [&](const char* why) -> std::optional<fs::path> {
        Log::Warn("Refused path \"" + Printable(relative) + "\" under " + root.string() + ": " +
                  why);
        return std::nullopt;
    };
    if (relative.empty()) return refuse("empty");
    // System calls would stop at the NUL and open a shorter name than the one checked.
    if (relative.find('\0') != std::string_view::npos) return refuse("holds a NUL character");
    const fs::path rel{std::string(relative)};
    if (rel.has_root_path()) return refuse("absolute");
    // Refuses every "..", even in "a/../b", which would stay inside.
    for (const fs::path& part : rel)
        if (part == "..") return refuse("climbs out of its folder");

    std::error_code ec;
    // Link targets below come out in canonical form, so the root needs that form for the
    // comparison. The weak variant also accepts a root that does not exist yet.
    const fs::path base = WithoutTrailingSeparator(fs::weakly_canonical(root, ec));
    if (ec) return refuse("its root is unusable");

    // Walk the parts on disk: a link anywhere on the way is followed and must land inside.
    fs::path current = base;
    auto part = rel.begin();
    for (; part != rel.end(); ++part) {
        if (part->empty() || *part == ".") continue;
        current /= *part;
        const fs::file_status st = fs::symlink_status(current, ec);
        // Tested before `ec`, which a missing entry may set as well. The missing part is already
        // appended, so the step past it keeps the last loop from adding it twice.
        if (st.type() == fs::file_type::not_found) {
            ++part;
            break;  // nothing below a missing entry exists, so no link can follow
        }
        if (ec) return refuse("cannot be inspected");
        if (fs::is_symlink(st)) {
            fs::path target = fs::canonical(current, ec);
            if (ec) return refuse("holds a link that leads nowhere");
            if (!IsWithin(base, target)) return refuse("holds a link that leads out of its root");
            // The walk goes on from the target: with root "/d" and a link "a" to "/d/b", the name
            // "a/c" gives "/d/b/c".
            current = std::move(target);
        }
    }
    for (; part != rel.end(); ++part)
        if (!part->empty() && *part != ".") current /= *part;
    return current;
}

}  // namespace eng
