// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/web/page_changes.h"

#include <string>
#include <vector>

#include "toolkit/web/web_bridge.h"

namespace tk::web {

namespace {

// Each change as numbers: what it is, the element, how many numbers and
// texts follow, the numbers, then each text's length in bytes and in UTF-16
// units; the texts follow each other, so that the page reads all the texts
// of a batch at once.
struct Batch {
    std::vector<int> changes;
    std::string texts;
    int units = 0;  // the texts' length in UTF-16 units
    int last = -1;  // where the last change begins
};

// The UTF-16 units of a UTF-8 text: one a character, two for one outside the BMP.
int Utf16Units(std::string_view text)
{
    int units = 0;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        units += (byte & 0xc0) != 0x80;
        units += byte >= 0xf0;
    }
    return units;
}

Batch &Pending()
{
    static Batch batch;
    return batch;
}

void Begin(Change change, int id, std::size_t numbers, std::size_t texts)
{
    std::vector<int> &c = Pending().changes;
    c.push_back(static_cast<int>(change));
    c.push_back(id);
    c.push_back(static_cast<int>(numbers));
    c.push_back(static_cast<int>(texts));
}

void AddText(std::string_view text)
{
    Batch &b = Pending();
    const int units = Utf16Units(text);
    b.changes.push_back(static_cast<int>(text.size()));
    b.changes.push_back(units);
    b.units += units;
    b.texts.append(text);
}

}  // namespace

int NewElement()
{
    static int next = 0;
    return ++next;
}

void Send(Change change, int id, std::initializer_list<int> numbers, std::initializer_list<std::string_view> texts)
{
    // A list filled item by item needs only its last item list.
    Batch &b = Pending();
    if (change == Change::Items && b.last >= 0 && b.changes[b.last] == static_cast<int>(change) &&
        b.changes[b.last + 1] == id) {
        b.units -= b.changes[b.last + 6];
        b.texts.resize(b.texts.size() - static_cast<std::size_t>(b.changes[b.last + 5]));
        b.changes.resize(static_cast<std::size_t>(b.last));
    }
    b.last = static_cast<int>(b.changes.size());
    Begin(change, id, numbers.size(), texts.size());
    Pending().changes.insert(Pending().changes.end(), numbers.begin(), numbers.end());
    for (std::string_view text : texts)
        AddText(text);
}

void Send(Change change, int id, std::span<const int> numbers)
{
    Pending().last = static_cast<int>(Pending().changes.size());
    Begin(change, id, numbers.size(), 0);
    Pending().changes.insert(Pending().changes.end(), numbers.begin(), numbers.end());
}

void Flush()
{
    if (Pending().changes.empty())
        return;
    // The page may call back in while it applies them: what that sends
    // makes a batch of its own.
    Batch batch;
    std::swap(batch, Pending());
    tk_web_apply(batch.changes.data(), static_cast<int>(batch.changes.size()), batch.texts.data(),
                 static_cast<int>(batch.texts.size()), batch.units);
}

}  // namespace tk::web
