// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The requests of a screen reader over AT-SPI that Qt's own bridge answers
// in a way that could stop the program are answered by the toolkit.
#pragma once

namespace tk {

// Watches for the bridge to become active and stands in front of it; later
// calls do nothing.
void GuardScreenReaderRequests();

}  // namespace tk
