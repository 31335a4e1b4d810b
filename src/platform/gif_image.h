#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace nimbrel::platform {

struct IndexColours;

// Leaves the elements a resize adds unset: the decoder writes every index of a frame, so setting
// them to zero first is a wasted pass over each picture.
template <typename T>
struct UnsetOnResize : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnsetOnResize<U>;
    };
    template <typename U>
    void construct(U* element) noexcept
    {
        ::new (static_cast<void*>(element)) U;
    }
    template <typename U, typename... Arguments>
    void construct(U* element, Arguments&&... arguments)
    {
        ::new (static_cast<void*>(element)) U(std::forward<Arguments>(arguments)...);
    }
};

// The first frame of a GIF file, as indices into its colour map, placed on the file's logical
// screen. Drawing honours the frame's transparent index.
class GifImage {
public:
    // Nothing for bytes that are not one whole GIF, or whose screen or frame is outside the
    // picture limits (refused before its pixels are read). The signature may be in any case.
    static std::optional<GifImage> Decode(const QByteArray& bytes);

    QSize Size() const { return screen_; }
    // The colour of the frame's transparent index; nothing when the frame has none.
    std::optional<QRgb> TransparentColour() const;
    int ColourCount() const { return static_cast<int>(colours_.size()); }

    // Drops the colours no pixel uses and merges duplicates; the drawn picture stays the same and
    // the transparent index keeps its colour.
    void OptimizeColorMap();

    // Draws the frame at `at` on a 24- or 32-bit picture, leaving its transparent pixels alone.
    void DrawOn(QImage& target, QPoint at = {}) const;
    // Draws the screen at (0, 0) as a picture on `background` from which the pixels of the key
    // colour, and the one at `leftOut`, are left out: in one pass what copying such a picture with
    // a key colour does.
    void DrawKeyedOn(QImage& target, QRgb key, QRgb background,
                     std::optional<QPoint> leftOut = std::nullopt) const;
    // Each colour the frame puts within `area` of a picture it is drawn on at (0, 0), once, the
    // pixel at `leftOut` passed over: what drawing it and reading the colours back would find.
    std::vector<QRgb> ColoursDrawnIn(QRect area, std::optional<QPoint> leftOut) const;
    // The frame on a 32-bit RGB picture of the screen's size, `background` where it puts nothing.
    QImage ToImage(QRgb background) const;
    // The same as 8-bit indices into the frame's colour map, its transparent index standing for
    // `background`: a copy of the decoded indices, a quarter of the room. ToImage's picture when
    // the screen is larger than the frame and a full map has no index for the background.
    QImage ToIndexedImage(QRgb background) const;

private:
    void PadColours();
    // Draws the screen at `at` through the colours of its indices, row by row.
    void DrawIndexed(QImage& target, QPoint at, const IndexColours& colours,
                     std::optional<QPoint> leftOut) const;
    void DrawRowPart(QImage& target, QPoint at, int y, int from, int to,
                     const IndexColours& colours) const;
    // The frame's indices from the screen's point `point` on, which the frame covers.
    const uchar* IndicesFrom(QPoint point) const;

    QSize screen_;
    QRect frame_;                 // within the screen
    std::vector<QRgb> colours_;   // of the frame, or the file's when the frame has none
    std::vector<uchar, UnsetOnResize<uchar>> indices_;  // frame_.width() per row, top to bottom
    int transparentIndex_ = -1;
    bool colourMapOptimized_ = false;  // a second clean-up would find nothing to do

    friend class GifReader;
};

}  // namespace nimbrel::platform
