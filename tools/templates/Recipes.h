// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/TemplateTable.h"

#include <QImage>

namespace templates {

// Draws one template picture at its catalogue size.
QImage renderTemplate(const ui::TemplateRecord &entry);

} // namespace templates
