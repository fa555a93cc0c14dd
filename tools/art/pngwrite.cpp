// pngwrite.cpp -- saving a canvas as the game loads it: 8-bit RGB, no alpha,
// rows unfiltered; and the desktop's icons, which carry an alpha channel.
#include "pngwrite.h"

#include <png.h>

#include <cstdio>
#include <vector>

// On a 16-bit screen red and blue of 248 and up with green of 3 or less all
// land on the colour key, so only the clear pixels may look like that.
static Rgb keepOffMagenta(Rgb c)
{
    if (c.r >= 248 && c.b >= 248 && c.g <= 3)
        c.g = 8;
    return c;
}

static std::vector<png_byte> packRows(const Canvas& c)
{
    std::vector<png_byte> bytes;
    bytes.reserve(c.w * c.h * 3);
    for (int i = 0; i < c.w * c.h; ++i) {
        Rgb p = c.clear[i] ? Rgb{255, 0, 255} : keepOffMagenta(c.px[i]);
        bytes.push_back(p.r);
        bytes.push_back(p.g);
        bytes.push_back(p.b);
    }
    return bytes;
}

// Only plain data lives in this frame, as libpng leaves it by longjmp on error.
static bool encode(std::FILE* f, int w, int h, int colourType, png_bytepp rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    // No row filter: the handheld decodes unfiltered rows fastest, and our
    // flat-coloured pictures, all together, compress best that way too (see
    // docs/performance.md).
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, w, h, 8, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

static bool writeRows(std::vector<png_byte>& bytes, int w, int h, int channels,
                      const std::string& path)
{
    std::vector<png_bytep> rows(h);
    for (int y = 0; y < h; ++y)
        rows[y] = bytes.data() + y * w * channels;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    int colourType = channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    bool ok = encode(f, w, h, colourType, rows.data());
    return std::fclose(f) == 0 && ok;
}

bool writePng(const Canvas& c, const std::string& path)
{
    std::vector<png_byte> bytes = packRows(c);
    return writeRows(bytes, c.w, c.h, 3, path);
}

bool writePngWithAlpha(int w, int h, std::vector<std::uint8_t> rgba, const std::string& path)
{
    return writeRows(rgba, w, h, 4, path);
}
