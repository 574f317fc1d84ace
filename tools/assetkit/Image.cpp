/*
 * Copies pictures into one another with clipping, encodes them as PNG and writes bytes to disk.
 * encodePng builds the whole file in memory: rows of a filter byte plus RGBA are compressed by
 * zlib and framed by putChunk, which uses putU32 for its numbers. writeFile knows nothing of
 * pictures and takes finished bytes or text.
 */
#include "Image.hpp"

#include <zlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace skarnel::assetkit {

// at and set do no bounds check, so the two range tests are what keeps a src that lies partly or
// wholly outside from writing to the wrong pixels.
void Image::blit(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= height) continue;
        for (int sx = 0; sx < src.width; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= width) continue;
            set(dx, dy, src.at(sx, sy));
        }
    }
}

namespace {

// PNG stores integers with the highest byte first, whatever the machine's own order.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// The array type takes a four-letter literal plus its end zero, which is not written. The length
// counts the data alone, while the CRC covers type and data. typeStart is an index because the
// inserts may move the buffer.
void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
    putU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeStart, static_cast<uInt>(out.size() - typeStart));
    putU32(out, static_cast<std::uint32_t>(crc));
}

} // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
    if (image.width <= 0 || image.height <= 0) throw std::runtime_error("cannot write an empty PNG");
    std::vector<std::uint8_t> raw;
    // One filter byte per row and four bytes per pixel: a 2 x 2 picture takes 2 * (1 + 8) = 18
    // bytes.
    raw.reserve(static_cast<std::size_t>(image.height) * (1 + 4 * static_cast<std::size_t>(image.width)));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0); // filter type: none
        for (int x = 0; x < image.width; ++x) {
            const Rgba c = image.at(x, y);
            raw.push_back(static_cast<std::uint8_t>(c >> 24));
            raw.push_back(static_cast<std::uint8_t>(c >> 16));
            raw.push_back(static_cast<std::uint8_t>(c >> 8));
            raw.push_back(static_cast<std::uint8_t>(c));
        }
    }
    // packedSize goes in as the capacity and comes back as the length used, hence the resize
    // afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        throw std::runtime_error("zlib failed to compress a PNG");
    packed.resize(packedSize);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    putU32(header, static_cast<std::uint32_t>(image.width));
    putU32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, adaptive filters, no interlace
    // PNG wants IHDR as the first chunk and IEND as the last.
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    // Binary mode keeps '\n' a single byte on Windows, which matters to the text overload as well.
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    if (!f) throw std::runtime_error("cannot write " + path);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + path);
}

void writeFile(const std::string& path, const std::string& text) {
    writeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

} // namespace skarnel::assetkit
