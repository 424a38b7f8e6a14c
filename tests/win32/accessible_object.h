// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A control's accessible object as a screen reader gets it (MSAA, through
// oleacc), with what the tests read of it and do with it.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>

#include "toolkit/control.h"
#include "toolkit/win32/win32_bridge.h"

namespace test {

// MSAA calls name their target by a VT_I4 child id: 0 (CHILDID_SELF) is the object itself and its
// simple children count from 1, so the list item with index 2 is asked for as id 3.
inline VARIANT Id(long id = CHILDID_SELF)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// Takes ownership of the string: it is freed here and must not be used afterwards. A null BSTR is
// a valid empty text.
inline std::string Take(BSTR text)
{
    if (!text)
        return {};
    // The length comes from the BSTR itself, not from a terminator, and the copy has to be made
    // before the string is freed.
    std::string found = tk::win32::Utf8(std::wstring(text, SysStringLen(text)));
    SysFreeString(text);
    return found;
}

// The accessible object of one window, as a screen reader gets it.
class Object {
public:
    explicit Object(HWND window, long objectId = OBJID_CLIENT)
    {
        // Success hands over one reference, which the destructor releases; after a failure the
        // pointer stays null, and the methods below test for that before calling through it.
        if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(objectId), __uuidof(IAccessible),
                                              reinterpret_cast<void **>(&object_))))
            object_ = nullptr;
    }
    explicit Object(const tk::Control &control) : Object(tk::win32::HandleOf(control)) {}
    ~Object()
    {
        if (object_)
            object_->Release();
    }
    // A copy would release the same single reference a second time.
    Object(const Object &) = delete;
    Object &operator=(const Object &) = delete;

    bool ok() const { return object_ != nullptr; }

    // Gives -1 when there is no object, the call fails or the role comes back as something other
    // than a number, since MSAA also allows a string there.
    long role(long id = CHILDID_SELF) const
    {
        VARIANT r;
        VariantInit(&r);
        if (!object_ || FAILED(object_->get_accRole(Id(id), &r)) || r.vt != VT_I4)
            return -1;
        return r.lVal;
    }
    long state(long id = CHILDID_SELF) const
    {
        VARIANT s;
        VariantInit(&s);
        if (!object_ || FAILED(object_->get_accState(Id(id), &s)) || s.vt != VT_I4)
            return -1;
        return s.lVal;
    }
    bool has(long flags, long id = CHILDID_SELF) const { return (state(id) & flags) == flags; }
    std::string name(long id = CHILDID_SELF) const { return Text(&IAccessible::get_accName, id); }
    std::string value(long id = CHILDID_SELF) const { return Text(&IAccessible::get_accValue, id); }
    std::string action(long id = CHILDID_SELF) const { return Text(&IAccessible::get_accDefaultAction, id); }
    std::string shortcut() const { return Text(&IAccessible::get_accKeyboardShortcut, CHILDID_SELF); }
    std::string help() const { return Text(&IAccessible::get_accHelp, CHILDID_SELF); }
    long children() const
    {
        long count = -1;
        if (!object_ || FAILED(object_->get_accChildCount(&count)))
            return -1;
        return count;
    }
    HRESULT act(long id = CHILDID_SELF) const { return object_ ? object_->accDoDefaultAction(Id(id)) : E_FAIL; }
    HRESULT set(const std::wstring &text) const
    {
        if (!object_)
            return E_FAIL;
        BSTR value = SysAllocString(text.c_str());
        const HRESULT result = object_->put_accValue(Id(), value);
        // An [in] BSTR stays the caller's, so it is freed whether or not the call succeeded.
        SysFreeString(value);
        return result;
    }

private:
    using Getter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR *);
    // One path for the string properties, with the getter passed as a member pointer. "(failed)"
    // keeps an error apart from a property that is merely absent: S_FALSE with a null text passes
    // the FAILED test and gives "".
    std::string Text(Getter getter, long id) const
    {
        BSTR text = nullptr;
        if (!object_ || FAILED((object_->*getter)(Id(id), &text)))
            return "(failed)";
        return Take(text);
    }

    IAccessible *object_ = nullptr;
};

}  // namespace test
