/*
 * Packs and unpacks gzip data in memory with zlib. Compress makes one member in a single call,
 * while Decompress works chunk by chunk because the final size is unknown. Inputs longer than
 * UINT_MAX are refused, since zlib counts its input in a uInt.
 */
#include "engine/net/Gzip.h"

#include <zlib.h>

#include <climits>

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr int kGzipWindow = 15 + 16;  // 32 KiB window, gzip header and trailer
constexpr size_t kChunk = 64 * 1024;

}  // namespace

std::optional<std::string> Gzip::Compress(std::string_view bytes) {
    if (bytes.size() > UINT_MAX) return std::nullopt;
    z_stream s{};
    if (deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return std::nullopt;
    // deflateBound gives the worst-case size, so one deflate call with Z_FINISH can complete; the
    // string is then cut to total_out.
    std::string out(deflateBound(&s, static_cast<uLong>(bytes.size())), '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    s.avail_in = static_cast<uInt>(bytes.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

std::optional<std::string> Gzip::Decompress(std::string_view data, size_t maxOutput) {
    if (data.empty() || data.size() > UINT_MAX) return std::nullopt;
    z_stream s{};
    if (inflateInit2(&s, kGzipWindow) != Z_OK) return std::nullopt;
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());

    std::string out;
    char chunk[kChunk];
    bool ok = false;
    for (;;) {
        s.next_out = reinterpret_cast<Bytef*>(chunk);
        s.avail_out = kChunk;
        const int rc = inflate(&s, Z_NO_FLUSH);
        const size_t produced = kChunk - s.avail_out;
        // Checked before the append, so out never exceeds the cap. With a cap of 100000, a first
        // chunk of 65536 fits, but a second full one would make 131072 and is refused.
        if (out.size() + produced > maxOutput) {
            Log::Warn("gzip data grows beyond " + std::to_string(maxOutput) + " bytes; refused");
            break;
        }
        out.append(chunk, produced);
        if (rc == Z_STREAM_END) {
            if (s.avail_in == 0) {
                ok = true;
                break;
            }
            // The reset keeps the unread input, so decoding goes on at the next byte. Trailing
            // bytes that are not a gzip member make the whole call return none.
            if (inflateReset(&s) != Z_OK) break;  // another member follows
            continue;
        }
        // Z_BUF_ERROR with input left over cannot happen here; with none left the data is cut.
        if (rc != Z_OK) break;
    }
    inflateEnd(&s);
    if (!ok) return std::nullopt;
    return out;
}

}  // namespace eng
