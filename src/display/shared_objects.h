#pragma once

#include <QImage>
#include <QSize>

#include "state/app_state.h"

namespace nimbrel {

// The working pictures the display's parts share; created once at start, freed at exit.
struct SharedObjects {
    QImage ScreenBitmap;   // composite of the display, 1020 x 645
    QImage PreviewBitmap;  // 200 x 200 at start, sized to the preview window
};

inline constexpr QSize ScreenBitmapSize{1020, 645};
inline constexpr QSize PreviewBitmapSize{200, 200};

// Puts the default station into slot 1 and creates the working objects the display shares.
void InitSharedObjects(AppState& state);

// Frees the working objects; doing so again does nothing.
void FreeSharedObjects(AppState& state);

}  // namespace nimbrel
