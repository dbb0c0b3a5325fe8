/*
 * Decodes PNG data made of stored deflate blocks into an RgbaImage, giving a reason when it
 * refuses. Read loads a file and hands its bytes to Decode, which walks the chunks, gathers the
 * IDAT data and passes it to Inflate before copying the rows. The checksums are recomputed with
 * PngWriter's own functions. The problem text is written on failure only, so it means nothing
 * after a success.
 */
#include "tests/platform/backend/StoredPngReader.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/backend/gl/PngWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each byte is widened before its shift, so a high first byte cannot run into a sign bit. Bytes 0,
// 0, 1, 44 give 300.
std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

std::optional<Bytes> Inflate(const Bytes& stream, std::string& problem) {
    // Six bytes are the two of the header plus the four of the Adler-32. The header read as one
    // number must divide by 31: 0x7801 is 30721, or 31 * 991.
    if (stream.size() < 6 || stream[0] != 0x78 || (stream[0] * 256 + stream[1]) % 31 != 0) {
        problem = "bad zlib header";
        return std::nullopt;
    }
    Bytes out;
    std::size_t at = 2;
    bool last = false;
    while (!last) {
        if (at + 5 > stream.size()) {
            problem = "truncated deflate block";
            return std::nullopt;
        }
        last = stream[at] & 1;
        // Bit 0 marks the last block and the next two bits hold the type, 0 for stored. Stored
        // blocks end on a whole byte, so each header starts at bit 0 of a byte.
        if ((stream[at] >> 1) != 0) {
            problem = "not a stored block";
            return std::nullopt;
        }
        // Deflate lengths are little-endian, unlike PNG's own numbers. A length of 5 is stored as
        // 05 00, followed by its complement FA FF.
        const std::size_t len = stream[at + 1] | (stream[at + 2] << 8);
        const std::size_t nlen = stream[at + 3] | (stream[at + 4] << 8);
        if ((len ^ 0xFFFF) != nlen || at + 5 + len > stream.size()) {
            problem = "bad stored block length";
            return std::nullopt;
        }
        out.insert(out.end(), stream.begin() + static_cast<std::ptrdiff_t>(at + 5),
                   stream.begin() + static_cast<std::ptrdiff_t>(at + 5 + len));
        at += 5 + len;
    }
    // Exactly four bytes must be left; testing that first keeps the checksum read inside the
    // stream.
    if (at + 4 != stream.size() ||
        BigEndian32(&stream[at]) != PngWriter::Adler32(out.data(), out.size())) {
        problem = "bad adler32";
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<RgbaImage> StoredPngReader::Decode(const std::string& text, std::string& problem) {
    const Bytes bytes(text.begin(), text.end());
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        problem = "no PNG signature";
        return std::nullopt;
    }
    int width = 0, height = 0;
    Bytes idat;
    bool ended = false;
    for (std::size_t at = 8; !ended;) {
        // Twelve bytes is the smallest chunk: length, type and CRC of four bytes each, with no
        // data.
        if (at + 12 > bytes.size()) {
            problem = "truncated chunk";
            return std::nullopt;
        }
        const std::uint32_t length = BigEndian32(&bytes[at]);
        if (at + 12 + length > bytes.size()) {
            problem = "truncated chunk data";
            return std::nullopt;
        }
        const std::string type(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               bytes.begin() + static_cast<std::ptrdiff_t>(at + 8));
        const std::uint8_t* data = &bytes[at + 8];
        // The CRC covers the type and the data but not the length field, hence the start at the
        // type and the four extra bytes.
        if (BigEndian32(data + length) != PngWriter::Crc32(&bytes[at + 4], length + 4)) {
            problem = "bad CRC in " + type;
            return std::nullopt;
        }
        if (type == "IHDR") {
            width = static_cast<int>(BigEndian32(data));
            height = static_cast<int>(BigEndian32(data + 4));
            if (data[8] != 8 || data[9] != 6 || data[12] != 0) {
                problem = "not 8-bit RGBA without interlace";
                return std::nullopt;
            }
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so the pieces are joined and
            // inflated only after IEND.
            idat.insert(idat.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    const std::optional<Bytes> raw = Inflate(idat, problem);
    if (!raw) return std::nullopt;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Each row has one filter byte in front of its pixels: a 2 x 2 picture takes (8 + 1) * 2 = 18
    // bytes.
    if (raw->size() != (row + 1) * static_cast<std::size_t>(height)) {
        problem = "image data of the wrong size";
        return std::nullopt;
    }
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* line = raw->data() + (row + 1) * static_cast<std::size_t>(y);
        if (line[0] != 0) {
            problem = "a row uses a filter";
            return std::nullopt;
        }
        std::memcpy(image.At(0, y), line + 1, row);
    }
    return image;
}

std::optional<RgbaImage> StoredPngReader::Read(const std::filesystem::path& file,
                                               std::string& problem) {
    // Binary mode keeps line-end translation from altering the bytes. An empty file gives empty
    // text, which Decode refuses for its missing signature.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot open " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Decode(text.str(), problem);
}
