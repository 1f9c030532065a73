// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>

namespace ui {

// Coordinates are clamped to ±32627 and extents to 0…32627; for example, clampCoordinate(40000)
// gives 32627 and clampExtent(-5) gives 0.
inline constexpr int kCoordinateLimit = 32627;

inline constexpr int clampCoordinate(int value)
{
    return std::clamp(value, -kCoordinateLimit, kCoordinateLimit);
}

inline constexpr int clampExtent(int value)
{
    return std::clamp(value, 0, kCoordinateLimit);
}

} // namespace ui
