// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

#include <string_view>
#include <vector>

namespace tk {

// An icon of one picture at several sizes, each a PNG image. It answers as
// an icon of those images added one by one does (the same image chosen for
// each size asked, scaled down and drawn for a mode the same way), but
// decodes an image only when a pixmap of it is first asked for: most
// platforms never draw a window's icon, and the large images would
// otherwise sit in memory decoded for nothing.
QIcon PngIcon(const std::vector<std::string_view> &pngImages);

}  // namespace tk
