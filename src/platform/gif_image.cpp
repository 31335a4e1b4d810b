#include "platform/gif_image.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/picture_limits.h"

namespace nimbrel::platform {

namespace {

constexpr int MaxColours = 256;
constexpr int SignatureLength = 6;

// The bytes giflib reads from, with the signature upper-cased: a lower-case "gif89a" is a GIF too.
// `end` is the decode budget: nothing beyond it is read, which ends the decoding with an error.
struct MemorySource {
    QByteArray bytes;
    qsizetype position = 0;
    qsizetype end = bytes.size();
};

int ReadFromMemory(GifFileType* file, GifByteType* buffer, int wanted)
{
    auto* source = static_cast<MemorySource*>(file->UserData);
    const qsizetype available = std::min(source->bytes.size(), source->end) - source->position;
    const qsizetype count = std::clamp<qsizetype>(wanted, 0, std::max<qsizetype>(available, 0));
    std::memcpy(buffer, source->bytes.constData() + source->position, static_cast<size_t>(count));
    source->position += count;
    return static_cast<int>(count);
}

struct CloseGif {
    void operator()(GifFileType* file) const { DGifCloseFile(file, nullptr); }
};
using GifFile = std::unique_ptr<GifFileType, CloseGif>;

std::vector<QRgb> ColoursOf(const ColorMapObject& map)
{
    std::vector<QRgb> colours;
    const int count = std::clamp(map.ColorCount, 0, MaxColours);
    for (int i = 0; i < count; ++i) {
        colours.push_back(qRgb(map.Colors[i].Red, map.Colors[i].Green, map.Colors[i].Blue));
    }
    return colours;
}

// Every bit set in any of the indices: none is above it.
template <typename Indices>
uchar IndexBitsOf(const Indices& indices)
{
    std::uint64_t words = 0;
    std::size_t at = 0;
    for (; at + sizeof words <= indices.size(); at += sizeof words) {
        std::uint64_t word = 0;
        std::memcpy(&word, indices.data() + at, sizeof word);
        words |= word;
    }
    uchar bits = 0;
    for (; at < indices.size(); ++at) {
        bits |= indices[at];
    }
    for (std::size_t shift = 0; shift < 8 * sizeof words; shift += 8) {
        bits |= static_cast<uchar>(words >> shift);
    }
    return bits;
}

// The rows of an interlaced frame arrive in four passes.
std::vector<int> RowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int row = 0; row < height; ++row) {
            rows.push_back(row);
        }
        return rows;
    }
    constexpr std::array<std::pair<int, int>, 4> passes{{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};
    for (const auto& [start, step] : passes) {
        for (int row = start; row < height; row += step) {
            rows.push_back(row);
        }
    }
    return rows;
}

}  // namespace

// Reads the records up to and including the first frame.
class GifReader {
public:
    static std::optional<GifImage> Read(GifFileType* file)
    {
        int transparentIndex = -1;
        for (;;) {
            GifRecordType record = UNDEFINED_RECORD_TYPE;
            if (DGifGetRecordType(file, &record) != GIF_OK) {
                return std::nullopt;
            }
            if (record == EXTENSION_RECORD_TYPE) {
                if (!ReadExtension(file, transparentIndex)) {
                    return std::nullopt;
                }
            } else if (record == IMAGE_DESC_RECORD_TYPE) {
                return ReadFrame(file, transparentIndex);
            } else {
                return std::nullopt;  // the file ends before its first frame
            }
        }
    }

private:
    // Keeps the transparent index of a graphic control block; skips everything else.
    static bool ReadExtension(GifFileType* file, int& transparentIndex)
    {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(file, &code, &block) != GIF_OK) {
            return false;
        }
        if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
            GraphicsControlBlock control{};
            if (DGifExtensionToGCB(block[0], block + 1, &control) != GIF_OK) {
                return false;
            }
            transparentIndex = control.TransparentColor;
        }
        while (block != nullptr) {
            if (DGifGetExtensionNext(file, &block) != GIF_OK) {
                return false;
            }
        }
        return true;
    }

    static std::optional<GifImage> ReadFrame(GifFileType* file, int transparentIndex)
    {
        if (DGifGetImageDesc(file) != GIF_OK) {
            return std::nullopt;
        }
        const GifImageDesc& desc = file->Image;
        const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : file->SColorMap;
        if (map == nullptr || !WithinPictureLimits(desc.Width, desc.Height)) {
            return std::nullopt;
        }
        GifImage image;
        image.frame_ = QRect(desc.Left, desc.Top, desc.Width, desc.Height);
        image.screen_ = QSize(file->SWidth, file->SHeight);
        if (image.screen_.isEmpty()) {
            image.screen_ = QSize(image.frame_.right() + 1, image.frame_.bottom() + 1);
        }
        if (!WithinPictureLimits(image.screen_.width(), image.screen_.height())) {
            return std::nullopt;
        }
        image.colours_ = ColoursOf(*map);
        image.transparentIndex_ = transparentIndex;
        image.indices_.resize(static_cast<std::size_t>(desc.Width) *
                              static_cast<std::size_t>(desc.Height));
        // Each row may read the compressed bytes of the rows so far and its own: a row that needs
        // more is refused before its codes are decoded.
        auto* source = static_cast<MemorySource*>(file->UserData);
        const qsizetype start = source->position;
        qsizetype pixels = 0;
        for (const int row : RowOrder(desc.Height, desc.Interlace)) {
            pixels += desc.Width;
            source->end = start + static_cast<qsizetype>(MaxPictureDataBytes(pixels));
            GifPixelType* line = image.indices_.data() + static_cast<std::size_t>(row) * desc.Width;
            if (DGifGetLine(file, line, desc.Width) != GIF_OK) {
                return std::nullopt;
            }
        }
        image.PadColours();
        return image;
    }
};

std::optional<GifImage> GifImage::Decode(const QByteArray& bytes)
{
    MemorySource source{bytes};
    source.bytes.replace(0, std::min<qsizetype>(SignatureLength, bytes.size()),
                         bytes.left(SignatureLength).toUpper());
    int error = 0;
    const GifFile file(DGifOpen(&source, ReadFromMemory, &error));
    if (!file) {
        return std::nullopt;
    }
    return GifReader::Read(file.get());
}

std::optional<QRgb> GifImage::TransparentColour() const
{
    if (transparentIndex_ < 0 || transparentIndex_ >= ColourCount()) {
        return std::nullopt;
    }
    return colours_[static_cast<std::size_t>(transparentIndex_)];
}

// An index beyond a short colour map draws black. Every picture of a fetch passes here, so the
// common case, no index beyond the map, is told by one pass of word-wide ORs.
void GifImage::PadColours()
{
    if (colours_.size() >= MaxColours || IndexBitsOf(indices_) < colours_.size()) {
        return;
    }
    const uchar highest = *std::max_element(indices_.begin(), indices_.end());
    colours_.resize(static_cast<std::size_t>(highest) + 1, qRgb(0, 0, 0));
}

void GifImage::OptimizeColorMap()
{
    if (colourMapOptimized_) {
        return;
    }
    colourMapOptimized_ = true;
    // Plain arrays: this runs over every pixel of every layer of every frame.
    std::array<bool, 256> used{};
    for (const uchar index : indices_) {
        used[index] = true;
    }
    std::vector<QRgb> kept;
    std::array<uchar, 256> newIndex{};
    int newTransparent = -1;
    for (std::size_t old = 0; old < colours_.size(); ++old) {
        const bool transparent = static_cast<int>(old) == transparentIndex_;
        if (!used[old] && !transparent) {
            continue;
        }
        // The transparent entry stays apart: merged with an opaque twin it would hide its pixels.
        const auto twin = std::find(kept.begin(), kept.end(), colours_[old]);
        const bool mergeable =
            !transparent && twin != kept.end() && twin - kept.begin() != newTransparent;
        if (mergeable) {
            newIndex[old] = static_cast<uchar>(twin - kept.begin());
            continue;
        }
        newIndex[old] = static_cast<uchar>(kept.size());
        if (transparent) {
            newTransparent = static_cast<int>(kept.size());
        }
        kept.push_back(colours_[old]);
    }
    bool renumbered = false;
    for (std::size_t old = 0; old < colours_.size(); ++old) {
        renumbered = renumbered || (used[old] && newIndex[old] != old);
    }
    if (renumbered) {
        for (uchar& index : indices_) {
            index = newIndex[index];
        }
    }
    colours_ = std::move(kept);
    transparentIndex_ = newTransparent;
}

}  // namespace nimbrel::platform
