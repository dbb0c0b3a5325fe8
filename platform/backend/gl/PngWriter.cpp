/*
 * Encodes an RGBA image as a PNG in memory and writes it to disk. Encode lays down the signature
 * and three chunks; the pixel rows, each with a filter byte in front, are wrapped in a zlib stream
 * of stored blocks to form the data chunk. Two checksums are involved: Adler-32 closes the zlib
 * stream over the raw rows, and CRC-32 closes each chunk. Write needs the complete encoding before
 * it opens a file.
 */
#include "platform/backend/gl/PngWriter.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string>

#include "platform/engine/Log.h"

namespace {

// The most a stored block can hold, since its length field has 16 bits.
constexpr std::size_t kMaxStoredBlock = 65535;

using Bytes = std::vector<std::uint8_t>;

void PutBigEndian32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length counts the data alone, while the checksum covers the type and the data. The start is
// kept as an index because the inserts may move the vector's storage. Only four characters of the
// type are copied, which drops the terminating zero.
void PutChunk(Bytes& out, const char (&type)[5], const Bytes& data) {
    PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian32(out, PngWriter::Crc32(&out[typeStart], out.size() - typeStart));
}

Bytes Header(const RgbaImage& image) {
    Bytes header;
    PutBigEndian32(header, static_cast<std::uint32_t>(image.width));
    PutBigEndian32(header, static_cast<std::uint32_t>(image.height));
    // Eight bits per channel, colour type 6 (RGBA), deflate, adaptive filters, no interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    return header;
}

// Every row starts with filter type 0: the bytes as they are.
Bytes FilteredRows(const RgbaImage& image) {
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    Bytes raw;
    // One filter byte plus four bytes per pixel in each row: a 2 x 2 image makes 18 bytes.
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        const std::uint8_t* row = image.pixels.data() + rowBytes * static_cast<std::size_t>(y);
        raw.insert(raw.end(), row, row + rowBytes);
    }
    return raw;
}

Bytes StoredZlibStream(const Bytes& raw) {
    Bytes out = {0x78, 0x01};  // deflate with a 32 KiB window, no dictionary, fastest level
    std::size_t offset = 0;
    // Tested at the end, so even empty input yields one block marked as last, which the stream
    // needs. 150000 bytes split into 65535, 65535 and 18930.
    do {
        const std::size_t length = std::min(kMaxStoredBlock, raw.size() - offset);
        const bool last = offset + length == raw.size();
        // The low bit marks the last block and the two bits above it, zero, mean stored; the rest
        // pads to a whole byte.
        out.push_back(last ? 1 : 0);
        const auto len = static_cast<std::uint16_t>(length);
        const auto nlen = static_cast<std::uint16_t>(~len);
        // Length and its complement go low byte first, unlike the big-endian numbers elsewhere in
        // a PNG.
        out.insert(out.end(),
                   {static_cast<std::uint8_t>(len), static_cast<std::uint8_t>(len >> 8),
                    static_cast<std::uint8_t>(nlen), static_cast<std::uint8_t>(nlen >> 8)});
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                   raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    PutBigEndian32(out, PngWriter::Adler32(raw.data(), raw.size()));
    return out;
}

// Each entry is the checksum step for one byte value, worked out bit by bit, so Crc32 can take a
// whole byte per lookup.
std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

}  // namespace

std::uint32_t PngWriter::Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    // Inverting undoes the final inversion of an earlier call, so passing that call's result as
    // crc continues the checksum over further data.
    std::uint32_t c = ~crc;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return ~c;
}

std::uint32_t PngWriter::Adler32(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Reducing at every byte keeps both sums below 65521, so neither can overflow. The single
        // byte 97 gives a = 98 and b = 98, hence 0x00620062.
        a = (a + data[i]) % kModulus;
        b = (b + a) % kModulus;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> PngWriter::Encode(const RgbaImage& image) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", Header(image));
    PutChunk(png, "IDAT", StoredZlibStream(FilteredRows(image)));
    PutChunk(png, "IEND", {});
    return png;
}

bool PngWriter::Write(const std::filesystem::path& file, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0) {
        Log::Error("screenshot: nothing was drawn to write to " + file.string());
        return false;
    }
    const Bytes png = Encode(image);
    // Written beside the target and renamed over it, so a full disk never leaves half a picture
    // under the asked name.
    std::filesystem::path partial = file;
    partial += ".part";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes what is still buffered, so a full disk may show only here; the stream must
    // be tested after this, before the rename.
    out.close();
    std::error_code error;
    if (out) std::filesystem::rename(partial, file, error);
    if (!out || error) {
        std::filesystem::remove(partial, error);
        Log::Error("screenshot: cannot write " + file.string());
        return false;
    }
    Log::Info("screenshot: wrote " + file.string() + " (" + std::to_string(image.width) + " x " +
              std::to_string(image.height) + ")");
    return true;
}
