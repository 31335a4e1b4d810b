/*
 * Draws text into an image with a tiny built-in bitmap font, enlarged by a whole factor.
 * DrawPixelText looks up each character and paints a square for each set bit, then moves one cell
 * to the right. Pixels outside the image are skipped, so text may run over its edge.
 */
#include "pixel_digits.h"

#include <array>

namespace nimbrel::radar_data {

namespace {

constexpr int GlyphWidth = 3;
constexpr int GlyphHeight = 5;

// Five rows of three bits, the left column in the highest bit.
struct Glyph {
    char character;
    std::array<unsigned char, GlyphHeight> rows;
};

// Holds capitals only: a lower-case letter finds no entry and leaves a gap.
constexpr std::array<Glyph, 41> Glyphs{{
    {'0', {7, 5, 5, 5, 7}},
    {'1', {2, 6, 2, 2, 7}},
    {'2', {7, 1, 7, 4, 7}},
    {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}},
    {'5', {7, 4, 7, 1, 7}},
    {'6', {7, 4, 7, 5, 7}},
    {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}},
    {'9', {7, 5, 7, 1, 7}},
    {':', {0, 2, 0, 2, 0}},
    {'/', {1, 1, 2, 4, 4}},
    {'-', {0, 0, 7, 0, 0}},
    {'.', {0, 0, 0, 0, 2}},
    {' ', {0, 0, 0, 0, 0}},
    {'A', {2, 5, 7, 5, 5}},
    {'B', {6, 5, 6, 5, 6}},
    {'C', {7, 4, 4, 4, 7}},
    {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}},
    {'F', {7, 4, 6, 4, 4}},
    {'G', {7, 4, 5, 5, 7}},
    {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}},
    {'J', {1, 1, 1, 5, 7}},
    {'K', {5, 5, 6, 5, 5}},
    {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}},
    {'N', {6, 5, 5, 5, 5}},
    {'O', {7, 5, 5, 5, 7}},
    {'P', {7, 5, 7, 4, 4}},
    {'Q', {7, 5, 5, 7, 1}},
    {'R', {6, 5, 6, 5, 5}},
    {'S', {7, 4, 7, 1, 7}},
    {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}},
    {'V', {5, 5, 5, 5, 2}},
    {'W', {5, 5, 7, 7, 5}},
    {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}},
    {'Z', {7, 1, 2, 4, 7}},
}};

// Null for a character the font lacks, which the caller must test for.
const Glyph* GlyphOf(QChar c)
{
    for (const Glyph& glyph : Glyphs) {
        if (c == QLatin1Char(glyph.character)) {
            return &glyph;
        }
    }
    return nullptr;
}

// `corner` is the upper left one; each pixel is tested, as setPixel needs a position inside the
// image.
void FillSquare(QImage& image, QPoint corner, int side, QRgb colour)
{
    for (int y = corner.y(); y < corner.y() + side; ++y) {
        for (int x = corner.x(); x < corner.x() + side; ++x) {
            if (image.rect().contains(x, y)) {
                image.setPixel(x, y, colour);
            }
        }
    }
}

}  // namespace

void DrawPixelText(QImage& image, QPoint at, const QString& text, QRgb colour, int scale)
{
    for (const QChar c : text) {
        if (const Glyph* glyph = GlyphOf(c)) {
            for (int row = 0; row < GlyphHeight; ++row) {
                for (int column = 0; column < GlyphWidth; ++column) {
                    // Column 0 reads bit 2 and column 2 reads bit 0. The row value 6, binary 110,
                    // thus fills the left and middle squares.
                    if ((glyph->rows[row] >> (GlyphWidth - 1 - column)) & 1) {
                        FillSquare(image, at + QPoint(column, row) * scale, scale, colour);
                    }
                }
            }
        }
        // Three columns and one blank, so 8 pixels at scale 2. This happens for unknown characters
        // too, which keeps the rest of the text in place.
        at.rx() += (GlyphWidth + 1) * scale;
    }
}

}  // namespace nimbrel::radar_data
