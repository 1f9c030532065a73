// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/Handlers.h"

#include "ui/ControlNames.h"
#include "ui/Controls.h"
#include "ui/Label.h"
#include "ui/PictureBox.h"
#include "ui/WindowDefinition.h"

namespace editor {
namespace {

void zoom(Context &ctx, double factor)
{
    // Every zoom starts by putting the picture area back where the window definition has it.
    const ui::ControlRecord &home = *ui::mainWindowDefinition().control(ui::names::pictureArea);
    ui::PictureBox &picture = ctx.ui().pictureArea;
    picture.setLeft(home.left);
    picture.setTop(home.top);
    picture.setHeight(zoomedSide(picture.height(), factor));
    picture.setWidth(zoomedSide(picture.width(), factor));
    refreshSizeLabels(ctx);
}

} // namespace

int zoomedSide(int side, double factor)
{
    return int(double(side) * factor);
}

void refreshSizeLabels(Context &ctx)
{
    const ui::Controls &c = ctx.ui();
    c.widthLabel.setCaption(QStringLiteral("图片宽度：") + QString::number(c.pictureArea.width()));
    c.heightLabel.setCaption(QStringLiteral("图片高度：") + QString::number(c.pictureArea.height()));
}

void zoomIn(Context &ctx)
{
    zoom(ctx, kZoomInFactor);
}

void zoomOut(Context &ctx)
{
    zoom(ctx, kZoomOutFactor);
}

} // namespace editor
