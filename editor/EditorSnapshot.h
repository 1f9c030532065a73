// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "codec/PictureDecoder.h"
#include "editor/Context.h"

#include <memory>

namespace editor {

// What the user sees of the editor: the picture, the two overlays, the controls that show
// their settings, the font dialog's remembered choice and CaptionFont, and what the export
// buttons last reported. One table (EditorSnapshot.cpp) lists each field once, with how it
// is read and written back; capturing, comparing and restoring all run over it. Copies
// share their values, and the picture is the picture area's own handle, so keeping many
// snapshots costs no pixels.
class EditorSnapshot {
public:
    // Reads what is shown now.
    static EditorSnapshot capture(const Context &ctx);
    // Writes back every field that differs from what is shown, with the window's event
    // delivery suspended: the snapshot holds all that the handlers would write, so none runs.
    void restore(Context &ctx) const;

    bool operator==(const EditorSnapshot &other) const;
    // Whether the two differ in a field that is a step to undo of its own. A report of the
    // export buttons is not: it is kept and put back with the steps around it.
    bool differsInASteppedField(const EditorSnapshot &other) const;

    // The picture shown; null when there is none. Two snapshots show the same picture when
    // they hold the same handle.
    const std::shared_ptr<const codec::DecodedPicture> &picture() const;

private:
    struct Values;
    explicit EditorSnapshot(std::shared_ptr<const Values> values);

    std::shared_ptr<const Values> m_values;
};

} // namespace editor
