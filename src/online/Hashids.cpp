/*
 * Turns lists of non-negative numbers into short codes and back. The constructor splits the
 * alphabet into three disjoint sets: digits for the numbers, separators between them and guards
 * around them. Encode starts with a lottery character drawn from the numbers, reshuffles the
 * digits before each number and pads to the minimum length. Decode repeats the same shuffles from
 * the same lottery character and then encodes its answer again as a check. Any change to the order
 * of the shuffles changes every code.
 */
#include "online/Hashids.h"

#include <cmath>
#include <stdexcept>

namespace grusk {

Hashids::Hashids(std::string salt, std::size_t minHashLength, std::string_view alphabet,
                 std::string_view seps)
    : salt_(std::move(salt)), minHashLength_(minHashLength) {
    for (char c : alphabet)
        if (alphabet_.find(c) == std::string::npos) alphabet_ += c;
    // Counted after the repeats are dropped, so a long text of few distinct characters is refused
    // as well.
    if (alphabet_.size() < MIN_ALPHABET_LENGTH || alphabet_.find(' ') != std::string::npos)
        throw std::invalid_argument("alphabet must contain atleast 4 unique characters.");
    // Separators are the given ones that the alphabet holds, each once; they leave it.
    for (char c : seps)
        if (alphabet_.find(c) != std::string::npos && seps_.find(c) == std::string::npos)
            seps_ += c;
    std::string rest;
    for (char c : alphabet_)
        if (seps_.find(c) == std::string::npos) rest += c;
    alphabet_ = rest;
    ConsistentShuffle(seps_, salt_);
    // Integer division, as the published encoder compares them.
    if (seps_.empty() || static_cast<double>(alphabet_.size() / seps_.size()) > SEP_DIV) {
        // The default alphabet has 34 characters, of which G, R, U, S and K become separators and
        // 29 remain. 29 / 5 is 5, above 3.5, so ceil(29 / 3.5) = 9 separators are wanted and 4
        // move over, leaving 25.
        auto sepsLength =
            static_cast<std::size_t>(std::ceil(static_cast<double>(alphabet_.size()) / SEP_DIV));
        if (sepsLength == 1) sepsLength = 2;
        if (sepsLength > seps_.size()) {
            const std::size_t diff = sepsLength - seps_.size();
            seps_ += alphabet_.substr(0, diff);
            alphabet_.erase(0, diff);
        } else {
            seps_.resize(sepsLength);
        }
    }
    ConsistentShuffle(alphabet_, salt_);
    // With the default 25 digits this is ceil(25 / 12) = 3 guards, which leaves 22 digits. Guards
    // are taken out of their source, so a guard in a code can never be mistaken for a digit or
    // separator.
    const auto guardCount =
        static_cast<std::size_t>(std::ceil(static_cast<double>(alphabet_.size()) / GUARD_DIV));
    if (alphabet_.size() < 3) {
        guards_ = seps_.substr(0, guardCount);
        seps_.erase(0, guardCount);
    } else {
        guards_ = alphabet_.substr(0, guardCount);
        alphabet_.erase(0, guardCount);
    }
}

// Permutes in place, driven only by the salt, so equal inputs give equal orders. p sums the salt
// bytes used so far. With "abcd" and the salt "x" (120), each j is 0 and the text goes "dbca",
// "cbda", "bcda".
void Hashids::ConsistentShuffle(std::string& alphabet, std::string_view salt) {
    if (salt.empty() || alphabet.size() < 2) return;
    std::size_t v = 0, p = 0;
    for (std::size_t i = alphabet.size() - 1; i > 0; --i, ++v) {
        v %= salt.size();
        const auto n = static_cast<std::size_t>(static_cast<unsigned char>(salt[v]));
        p += n;
        const std::size_t j = (n + v + p) % i;
        std::swap(alphabet[j], alphabet[i]);
    }
}

// Writes the number in base alphabet.size(), highest digit first: 50 with 22 characters gives
// alphabet[2] then alphabet[6]. The do loop makes 0 one character rather than an empty text.
std::string Hashids::Hash(std::int64_t input, std::string_view alphabet) {
    std::string hash;
    const auto base = static_cast<std::int64_t>(alphabet.size());
    do {
        hash.insert(hash.begin(), alphabet[static_cast<std::size_t>(input % base)]);
        input /= base;
    } while (input > 0);
    return hash;
}

std::optional<std::int64_t> Hashids::Unhash(std::string_view input, std::string_view alphabet) {
    std::int64_t number = 0;
    const auto base = static_cast<std::int64_t>(alphabet.size());
    for (char c : input) {
        const std::size_t pos = alphabet.find(c);
        // Tests before multiplying, so a piece too large for 64 bits is refused instead of
        // overflowing.
        if (pos == std::string_view::npos ||
            number > (INT64_MAX - static_cast<std::int64_t>(pos)) / base)
            return std::nullopt;
        number = number * base + static_cast<std::int64_t>(pos);
    }
    return number;
}

std::string Hashids::Encode(const std::vector<std::int64_t>& numbers) const {
    if (numbers.empty()) return {};
    for (std::int64_t n : numbers)
        if (n < 0) return {};
    std::int64_t numbersHash = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbersHash += numbers[i] % static_cast<std::int64_t>(i + 100);
    std::string alphabet = alphabet_;
    // For {150, 7} the sum is 150 % 100 + 7 % 101 = 57, and with 22 digits the lottery character
    // is alphabet[57 % 22], index 13.
    const char lottery = alphabet[static_cast<std::size_t>(numbersHash) % alphabet.size()];
    std::string ret(1, lottery);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        std::int64_t number = numbers[i];
        // The buffer is a copy taken before the shuffle, because alphabet changes while it is
        // being used as salt. Each number continues from the order the last one left, so position
        // matters.
        const std::string buffer = std::string(1, lottery) + salt_ + alphabet;
        ConsistentShuffle(alphabet, std::string_view(buffer).substr(0, alphabet.size()));
        const std::string last = Hash(number, alphabet);
        ret += last;
        if (i + 1 < numbers.size()) {
            number %= static_cast<std::int64_t>(static_cast<unsigned char>(last[0]) + i);
            ret += seps_[static_cast<std::size_t>(number) % seps_.size()];
        }
    }
    if (ret.size() < minHashLength_) {
        // ret[0] is the lottery character here. Once this guard is in front, ret[2] below is the
        // first digit of the first number.
        std::size_t guardIndex =
            (static_cast<std::size_t>(numbersHash) + static_cast<unsigned char>(ret[0])) %
            guards_.size();
        ret.insert(ret.begin(), guards_[guardIndex]);
        if (ret.size() < minHashLength_) {
            guardIndex =
                (static_cast<std::size_t>(numbersHash) + static_cast<unsigned char>(ret[2])) %
                guards_.size();
            ret += guards_[guardIndex];
        }
    }
    const std::size_t halfLength = alphabet.size() / 2;
    while (ret.size() < minHashLength_) {
        // Padding goes outside both guards, where Decode drops it. With 22 digits, 5 characters
        // and a minimum of 20, one round gives 11 + 5 + 11 = 27; the excess of 7 is cut by
        // starting at 3 and keeping 20. The salt is a copy, as the shuffle changes its own input.
        ConsistentShuffle(alphabet, std::string(alphabet));
        ret = alphabet.substr(halfLength) + ret + alphabet.substr(0, halfLength);
        if (ret.size() > minHashLength_) {
            const std::size_t excess = ret.size() - minHashLength_;
            ret = ret.substr(excess / 2, minHashLength_);
        }
    }
    return ret;
}

std::vector<std::int64_t> Hashids::Decode(std::string_view hash) const {
    if (hash.empty()) return {};
    // The guards cut the code into at most three parts; the middle one (or the only one)
    // holds the numbers.
    std::vector<std::string> parts(1);
    for (char c : hash) {
        if (guards_.find(c) != std::string::npos)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    // A front guard alone gives two parts and both guards give three, so the numbers are in
    // parts[1] either way.
    std::string body = parts.size() == 2 || parts.size() == 3 ? parts[1] : parts[0];
    if (body.empty()) return {};
    const char lottery = body[0];
    body.erase(0, 1);
    std::vector<std::string> pieces(1);
    for (char c : body) {
        if (seps_.find(c) != std::string::npos)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    std::string alphabet = alphabet_;
    std::vector<std::int64_t> numbers;
    for (const std::string& piece : pieces) {
        const std::string buffer = std::string(1, lottery) + salt_ + alphabet;
        ConsistentShuffle(alphabet, std::string_view(buffer).substr(0, alphabet.size()));
        auto n = Unhash(piece, alphabet);
        // Unhash reads an empty piece as 0, so two separators in a row must be refused here.
        if (!n || piece.empty()) return {};
        numbers.push_back(*n);
    }
    // Only a code this encoder would write decodes.
    if (Encode(numbers) != hash) return {};
    return numbers;
}

}  // namespace grusk
