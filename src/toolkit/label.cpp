// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/label.h"

#include <algorithm>

#include "toolkit/native.h"
#include "toolkit/window.h"

namespace tk {

Label::Label(Window &owner, std::string name, const Bounds &bounds, const Design &design)
    : Control(owner, std::move(name), design), align_(design.align), fixed_(design.fixed), announce_(design.announce)
{
    auto native = MakeNativeLabel(*this, design);
    label_ = native.get();
    Attach(std::move(native), bounds);
    caption_ = design.text;
    ShowCaption();
}

// The caption it already has changes nothing: the label is neither given
// its text again nor measured and redrawn.
void Label::SetCaption(std::string caption)
{
    if (caption == caption_)
        return;
    const std::string before = announce_ ? AccessibleName() : std::string();
    caption_ = std::move(caption);
    ShowCaption();
    if (announce_)
        Owner().Announcements().Changed(this, before, AccessibleName());
}

void Label::ShowCaption()
{
    label_->SetCaption(caption_);
    CaptionChanged();
    if (!fixed_)
        FitToText();
}

void Label::FitToText()
{
    const TextSize text = label_->MeasureCaption();
    const Bounds was = label_->Geometry();
    const int right = was.left + was.width;
    const int left = align_ == Align::Right ? right - text.width : was.left;
    label_->SetGeometry({left, was.top, text.width, text.height});
}

}  // namespace tk
