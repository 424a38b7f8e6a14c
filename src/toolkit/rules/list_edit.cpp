// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/rules/list_edit.h"

namespace tk {

// Gathers the changes made during one key into a single edit: Changed marks it, KeyEnds returns
// the mark and clears it.
void ListEdits::KeyStarts()
{
    // A repeated start must not clear a mark already set.
    if (inKey_)
        return;
    inKey_ = true;
    edited_ = false;
}

bool ListEdits::Changed(std::string text)
{
    if (text == text_)
        return false;
    text_ = std::move(text);
    if (!inKey_)
        return true;
    edited_ = true;
    return false;
}

bool ListEdits::KeyEnds()
{
    const bool edited = inKey_ && edited_;
    inKey_ = false;
    edited_ = false;
    return edited;
}

}  // namespace tk
