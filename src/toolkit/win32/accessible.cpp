// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the system takes no annotation (IAccPropServices refuses the name),
// a control answers the screen reader's WM_GETOBJECT itself with this object:
// its own name and role, everything else from the system's proxy when there
// is one.
#include <windows.h>

#include <oleacc.h>

#include "toolkit/win32/win32_native.h"

namespace tk::win32 {

namespace {

bool IsSelf(const VARIANT &child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

class NamedAccessible : public IAccessible {
public:
    NamedAccessible(HWND window, std::wstring name, long role) : window_(window), name_(std::move(name)), role_(role)
    {
        // The system's own object, made directly, not through WM_GETOBJECT.
        if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                             reinterpret_cast<void **>(&inner_))))
            inner_ = nullptr;
    }

    virtual ~NamedAccessible()
    {
        if (inner_)
            inner_->Release();
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override
    {
        if (!out)
            return E_POINTER;
        if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(IDispatch)) ||
            IsEqualIID(iid, __uuidof(IAccessible))) {
            *out = static_cast<IAccessible *>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: not offered.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        if (count)
            *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *,
                                     UINT *) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override
    {
        if (inner_)
            return inner_->get_accParent(parent);
        return AccessibleObjectFromWindow(GetParent(window_), OBJID_CLIENT, __uuidof(IDispatch),
                                          reinterpret_cast<void **>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long *count) override
    {
        if (inner_)
            return inner_->get_accChildCount(count);
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **out) override
    {
        if (inner_)
            return inner_->get_accChild(child, out);
        *out = nullptr;
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override
    {
        if (!name)
            return E_POINTER;
        if (IsSelf(child)) {
            *name = SysAllocString(name_.c_str());
            return *name ? S_OK : E_OUTOFMEMORY;
        }
        return inner_ ? inner_->get_accName(child, name) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *value) override
    {
        if (inner_)
            return inner_->get_accValue(child, value);
        if (!IsSelf(child))
            return E_INVALIDARG;
        HWND source = window_;
        if (HWND edit = FindWindowExW(window_, nullptr, L"Edit", nullptr))
            source = edit;
        const int length = GetWindowTextLengthW(source);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(source, text.data(), length + 1)));
        *value = SysAllocString(text.c_str());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *out) override
    {
        return Forward(&IAccessible::get_accDescription, child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override
    {
        if (IsSelf(child)) {
            role->vt = VT_I4;
            role->lVal = role_;
            return S_OK;
        }
        return inner_ ? inner_->get_accRole(child, role) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override
    {
        if (inner_)
            return inner_->get_accState(child, state);
        if (!IsSelf(child))
            return E_INVALIDARG;
        long s = 0;
        if (!IsWindowVisible(window_))
            s |= STATE_SYSTEM_INVISIBLE;
        if (!IsWindowEnabled(window_))
            s |= STATE_SYSTEM_UNAVAILABLE;
        else if (role_ != ROLE_SYSTEM_STATICTEXT)
            s |= STATE_SYSTEM_FOCUSABLE;
        if (GetFocus() == window_)
            s |= STATE_SYSTEM_FOCUSED;
        state->vt = VT_I4;
        state->lVal = s;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *out) override
    {
        return Forward(&IAccessible::get_accHelp, child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT child, long *topic) override
    {
        return inner_ ? inner_->get_accHelpTopic(file, child, topic) : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *out) override
    {
        return Forward(&IAccessible::get_accKeyboardShortcut, child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *focus) override
    {
        if (inner_)
            return inner_->get_accFocus(focus);
        focus->vt = VT_EMPTY;
        if (GetFocus() == window_) {
            focus->vt = VT_I4;
            focus->lVal = CHILDID_SELF;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *selection) override
    {
        if (inner_)
            return inner_->get_accSelection(selection);
        selection->vt = VT_EMPTY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *out) override
    {
        return Forward(&IAccessible::get_accDefaultAction, child, out);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        if (inner_)
            return inner_->accSelect(flags, child);
        if (IsSelf(child) && (flags & SELFLAG_TAKEFOCUS)) {
            SetFocus(window_);
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long *left, long *top, long *width, long *height, VARIANT child) override
    {
        if (inner_)
            return inner_->accLocation(left, top, width, height, child);
        if (!IsSelf(child))
            return E_INVALIDARG;
        RECT r;
        GetWindowRect(window_, &r);
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT *end) override
    {
        if (inner_)
            return inner_->accNavigate(direction, start, end);
        end->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT *child) override
    {
        if (inner_)
            return inner_->accHitTest(x, y, child);
        RECT r;
        GetWindowRect(window_, &r);
        child->vt = VT_EMPTY;
        if (PtInRect(&r, {x, y})) {
            child->vt = VT_I4;
            child->lVal = CHILDID_SELF;
            return S_OK;
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return inner_ ? inner_->accDoDefaultAction(child) : DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return inner_ ? inner_->put_accValue(child, value) : E_NOTIMPL;
    }

private:
    using TextGetter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR *);
    HRESULT Forward(TextGetter getter, VARIANT child, BSTR *out)
    {
        if (inner_)
            return (inner_->*getter)(child, out);
        *out = nullptr;
        return S_FALSE;
    }

    LONG references_ = 1;
    HWND window_;
    std::wstring name_;
    long role_;
    IAccessible *inner_ = nullptr;
};

}  // namespace

LRESULT AnswerAccessibleObject(HWND window, WPARAM wParam, const std::wstring &name, long role)
{
    auto *object = new NamedAccessible(window, name, role);
    const LRESULT answer = LresultFromObject(__uuidof(IAccessible), wParam, object);
    object->Release();
    return answer;
}

}  // namespace tk::win32
