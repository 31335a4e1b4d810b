#pragma once

#include "state/app_state.h"

namespace nimbrel {

inline constexpr QSize ScreenBitmapSize{1020, 645};
inline constexpr QSize PreviewBitmapSize{200, 200};

// Puts the default station into slot 1 and creates the working objects the display shares.
void InitSharedObjects(AppState& state);

// Frees the working objects; doing so again does nothing.
void FreeSharedObjects(AppState& state);

}  // namespace nimbrel
