// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The object a control answers a screen reader's WM_GETOBJECT with: what the
// control says of itself (name, role, states, value, default action, key,
// items), everything else from the system's proxy of the window.
//
// Nothing a screen reader does here changes a control directly: an action, a
// value set or an item chosen goes to the control (Child::DoDefaultAction
// and the like), which hands it to the toolkit as the person's input it
// stands for, to be run from the event loop: the call returns at once and the
// toolkit's rules run as for that input. The system proxy's own actions (a
// button's click message, a text set into an edit) are never passed on,
// since they would go round those rules.
#include <windows.h>

#include <oleacc.h>

#include "toolkit/win32/win32_native.h"

namespace tk::win32 {

namespace {

// CHILDID_SELF is 0, so an id of 0 means the object itself and the children count from 1. A
// variant of another type is never taken as self, whatever its value.
bool IsSelf(const VARIANT &child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// Hands out a string that the caller frees with SysFreeString, as COM asks. An empty text gives
// null with S_FALSE, which tells a reader there is nothing to say, so a caller for whom an empty
// string is a real answer, as in get_accValue, has to allocate its own.
HRESULT Text(const std::wstring &text, BSTR *out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (text.empty())
        return S_FALSE;
    *out = SysAllocString(text.c_str());
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The system's own object for a window, every answer of which a subclass
// may give instead; what it does not give the system's proxy answers.
class SystemAccessible : public IAccessible {
public:
    // AccessibleObjectFromWindow would send the window WM_GETOBJECT and so get an object like this
    // one back instead of the system's. If the proxy cannot be made, inner_ stays null and the
    // object still works: the methods here then answer E_FAIL, and subclasses fall back on what
    // the window itself tells.
    SystemAccessible(HWND window, LONG objectId) : window_(window)
    {
        // Made directly, not through WM_GETOBJECT.
        if (FAILED(
                CreateStdAccessibleObject(window, objectId, __uuidof(IAccessible), reinterpret_cast<void **>(&inner_))))
            inner_ = nullptr;
    }

    virtual ~SystemAccessible()
    {
        if (inner_)
            inner_->Release();
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override
    {
        // The three interfaces share one pointer, since IAccessible derives from IDispatch and
        // that from IUnknown. COM also needs the same IUnknown pointer at each query, as clients
        // compare objects by it. IDispatch is granted because parents and children are passed as
        // that type, though calls by name through it are refused.
        if (!out)
            return E_POINTER;
        if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(IDispatch)) ||
            IsEqualIID(iid, __uuidof(IAccessible))) {
            *out = static_cast<IAccessible *>(this);
            // The pointer handed out carries a reference of its own, which the caller releases.
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because no member may be read once the object has deleted
        // itself.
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
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *, UINT *) override
    {
        return E_NOTIMPL;
    }

    // IAccessible: the system's.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override
    {
        return inner_ ? inner_->get_accParent(parent) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long *count) override
    {
        return inner_ ? inner_->get_accChildCount(count) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch **out) override
    {
        return inner_ ? inner_->get_accChild(id, out) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR *out) override
    {
        return inner_ ? inner_->get_accValue(id, out) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR *out) override
    {
        return inner_ ? inner_->get_accDescription(id, out) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT id, BSTR *out) override
    {
        return inner_ ? inner_->get_accHelp(id, out) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT id, long *topic) override
    {
        return inner_ ? inner_->get_accHelpTopic(file, id, topic) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT id, BSTR *out) override
    {
        return inner_ ? inner_->get_accKeyboardShortcut(id, out) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *focus) override
    {
        return inner_ ? inner_->get_accFocus(focus) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *selection) override
    {
        return inner_ ? inner_->get_accSelection(selection) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR *out) override
    {
        return inner_ ? inner_->get_accDefaultAction(id, out) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT id) override
    {
        return inner_ ? inner_->accSelect(flags, id) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long *left, long *top, long *width, long *height, VARIANT id) override
    {
        return inner_ ? inner_->accLocation(left, top, width, height, id) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT *end) override
    {
        return inner_ ? inner_->accNavigate(direction, start, end) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT *out) override
    {
        return inner_ ? inner_->accHitTest(x, y, out) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override
    {
        return inner_ ? inner_->accDoDefaultAction(id) : E_FAIL;
    }
    // Setting a name or a value stops here and is not forwarded to the proxy. ControlAccessible
    // overrides only the value, so that it goes to the control.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

protected:
    HWND window_;
    // Owned: one reference, released in the destructor. It may be null, so each use tests it
    // first.
    IAccessible *inner_ = nullptr;

private:
    // Starts at 1 for whoever makes the object with new; that maker must call Release once, or the
    // object is never deleted.
    LONG references_ = 1;
};

// The methods that need the control look it up afresh through Owner(), then sort the id: self and
// items are answered by the control, another child element by the system's proxy where there is
// one. No Child pointer is kept between calls, because a screen reader may hold this object longer
// than the control lives.
class ControlAccessible : public SystemAccessible {
public:
    explicit ControlAccessible(HWND window) : SystemAccessible(window, OBJID_CLIENT) {}

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override
    {
        if (inner_)
            return inner_->get_accParent(parent);
        // Without a proxy the parent is the object of the parent window's client area, which that
        // window is asked for in turn.
        return AccessibleObjectFromWindow(GetParent(window_), OBJID_CLIENT, __uuidof(IDispatch),
                                          reinterpret_cast<void **>(parent));
    }

    HRESULT STDMETHODCALLTYPE get_accChildCount(long *count) override
    {
        if (!count)
            return E_POINTER;
        Child *child = Owner();
        if (!child)
            return RPC_E_DISCONNECTED;
        // A negative count means that the control has no items of its own, and the proxy is asked
        // instead. Zero is an answer in its own right: a list that is empty now has 0 children,
        // whatever the proxy would say.
        if (const int items = child->AccessibleItemCount(window_); items >= 0) {
            *count = items;
            return S_OK;
        }
        if (inner_)
            return inner_->get_accChildCount(count);
        *count = 0;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch **out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // From here on a null out with S_FALSE says that the child exists but has no object, so
        // the reader goes on asking this object with the child's id. In a list of 3, ids 1 to 3
        // get that answer and id 4 gets E_INVALIDARG.
        Child *child = Owner();
        if (!child)
            return RPC_E_DISCONNECTED;
        // Items are simple elements of this object, not objects of their own.
        if (child->AccessibleItemCount(window_) >= 0)
            return Item(*child, id) >= 0 ? S_FALSE : E_INVALIDARG;
        return inner_ ? inner_->get_accChild(id, out) : E_INVALIDARG;
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR *name) override
    {
        if (!name)
            return E_POINTER;
        Child *child = Owner();
        if (!child)
            return RPC_E_DISCONNECTED;
        if (IsSelf(id)) {
            // The name the control gives goes first, then the proxy's, and the window's text last,
            // when there is no proxy at all.
            if (const std::wstring own = child->AccessibleName(window_); !own.empty())
                return Text(own, name);
            if (inner_)
                return inner_->get_accName(id, name);
            return Text(WindowText(window_), name);
        }
        if (const int item = Item(*child, id); item >= 0)
            return Text(child->AccessibleItem(window_, item), name);
        // Inner() is true only when there is a proxy, so it also guards the pointer used after it.
        // The other methods that end this way rely on the same test.
        return Inner(id) ? inner_->get_accName(id, name) : E_INVALIDARG;
    }

    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR *value) override
    {
        if (!value)
            return E_POINTER;
        Child *child = Owner();
        if (!child)
            return RPC_E_DISCONNECTED;
        if (IsSelf(id)) {
            // The control tells by its return value whether it has a value, apart from the text.
            // An edit that is empty has the value "" and answers S_OK with an empty string, where
            // Text() would have said S_FALSE, as if there were no value.
            std::wstring own;
            if (child->AccessibleValue(window_, own)) {
                *value = SysAllocString(own.c_str());
                return *value ? S_OK : E_OUTOFMEMORY;
            }
            if (inner_)
                return inner_->get_accValue(id, value);
            *value = nullptr;
            return DISP_E_MEMBERNOTFOUND;
        }
        // An item has a name but no value, so the reader is told that the property does not exist,
        // which differs from an invalid id.
        if (Item(*child, id) >= 0) {
            *value = nullptr;
            return DISP_E_MEMBERNOTFOUND;
        }
        return Inner(id) ? inner_->get_accValue(id, value) : E_INVALIDARG;
    }

    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR *out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // The control itself has no description, so self gets S_FALSE with null; only other ids
        // reach the proxy.
        return Inner(id) ? inner_->get_accDescription(id, out) : S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT *role) override
    {
        if (!role)
            return E_POINTER;
        Child *child = Owner();
        if (!child)
            return RPC_E_DISCONNECTED;
        if (IsSelf(id)) {
            role->vt = VT_I4;
            role->lVal = child->AccessibleRole(window_);
            return S_OK;
        }
        // Items are not windows, so their role is fixed here and does not come from the control.
        if (Item(*child, id) >= 0) {
            role->vt = VT_I4;
            role->lVal = ROLE_SYSTEM_LISTITEM;
            return S_OK;
        }
        return Inner(id) ? inner_->get_accRole(id, role) : E_INVALIDARG;
    }

    HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT *state) override
    {
        if (!state)
            return E_POINTER;
        Child *child = Owner();
        if (!child)
            return RPC_E_DISCONNECTED;
        if (IsSelf(id)) {
            long s = 0;
            // The system's bits are the starting point, and the control then adjusts them in
            // AccessibleState. The type is tested too, because only a VT_I4 holds state bits in
            // lVal. If the proxy is missing, fails or gives another type, OwnState() works out the
            // basic bits from the window.
            VARIANT system;
            VariantInit(&system);
            if (inner_ && SUCCEEDED(inner_->get_accState(id, &system)) && system.vt == VT_I4)
                s = system.lVal;
            else
                s = OwnState();
            state->vt = VT_I4;
            state->lVal = child->AccessibleState(window_, s);
            return S_OK;
        }
        if (const int item = Item(*child, id); item >= 0) {
            // The bits add up: the current item scrolled out of sight is selectable (0x200000),
            // selected (0x2) and invisible (0x8000), together 0x208002. The rectangle is only
            // asked for to learn whether the item shows, and is not used.
            long s = STATE_SYSTEM_SELECTABLE;
            if (item == child->AccessibleCurrentItem(window_))
                s |= STATE_SYSTEM_SELECTED;
            RECT shown;
            if (!child->AccessibleItemShown(window_, item, shown))
                s |= STATE_SYSTEM_INVISIBLE;
            state->vt = VT_I4;
            state->lVal = s;
            return S_OK;
        }
        return Inner(id) ? inner_->get_accState(id, state) : E_INVALIDARG;
    }

    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT id, BSTR *out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        Child *child = Owner();
        if (!child)
            return RPC_E_DISCONNECTED;
        if (IsSelf(id))
            return Text(child->AccessibleHelp(), out);
        return Inner(id) ? inner_->get_accHelp(id, out) : S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT, long *topic) override
    {
        // Either pointer may be null here, and each is cleared on its own. No control has a help
        // file, so the answer is always S_FALSE.
        if (file)
            *file = nullptr;
        if (topic)
            *topic = 0;
        return S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT id, BSTR *out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        Child *child = Owner();
        if (!child)
            return RPC_E_DISCONNECTED;
        // The captions carry no mnemonics: the system's proxy would find none.
        if (IsSelf(id))
            return Text(child->AccessibleShortcut(window_), out);
        // The condition covers the whole "or": an item, or an id with no proxy to ask, gives
        // S_FALSE, and only what is left goes to the proxy. The test of Inner() keeps a null
        // inner_ from being used.
        return Item(*child, id) >= 0 || !Inner(id) ? S_FALSE : inner_->get_accKeyboardShortcut(id, out);
    }

    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *focus) override
    {
        if (!focus)
            return E_POINTER;
        if (inner_)
            return inner_->get_accFocus(focus);
        // With no proxy, an empty variant with S_OK says that the focus is neither on this control
        // nor inside it.
        focus->vt = VT_EMPTY;
        if (GetFocus() == window_) {
            focus->vt = VT_I4;
            focus->lVal = CHILDID_SELF;
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *selection) override
    {
        if (!selection)
            return E_POINTER;
        Child *child = Owner();
        if (!child)
            return RPC_E_DISCONNECTED;
        selection->vt = VT_EMPTY;
        if (child->AccessibleItemCount(window_) >= 0) {
            // Item numbers count from 0 but child ids from 1, since 0 is the control itself:
            // current item 0 is reported as id 1. With no current item the variant stays empty and
            // the answer is S_FALSE.
            if (const int current = child->AccessibleCurrentItem(window_); current >= 0) {
                selection->vt = VT_I4;
                selection->lVal = current + 1;
                return S_OK;
            }
            return S_FALSE;
        }
        return inner_ ? inner_->get_accSelection(selection) : S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR *out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        Child *child = Owner();
        if (!child)
            return RPC_E_DISCONNECTED;
        // A control with no action has an empty name for it, which Text() turns into S_FALSE;
        // accDoDefaultAction tests the same name before it acts.
        if (IsSelf(id))
            return Text(child->DefaultActionName(window_), out);
        if (Item(*child, id) >= 0)
            return Text(L"Вибрати", out);
        return Inner(id) ? inner_->get_accDefaultAction(id, out) : E_INVALIDARG;
    }

    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT id) override
    {
        Child *child = Owner();
        if (!child)
            return RPC_E_DISCONNECTED;
        if (IsSelf(id)) {
            // The control as a whole can only be given the focus. A flag that selects, extends or
            // removes is refused even when it comes together with SELFLAG_TAKEFOCUS.
            if (flags & ~SELFLAG_TAKEFOCUS)
                return E_INVALIDARG;
            // Only a control that takes the focus from a person takes it here.
            HWND target = child->FocusTarget();
            // A control that never takes the focus, or cannot be acted on now, is no error:
            // S_FALSE says that nothing was done.
            if (!target || !child->Actionable())
                return S_FALSE;
            FocusAsByTab(target);
            return S_OK;
        }
        // Only the selection bit counts for an item. SELFLAG_TAKEFOCUS with SELFLAG_TAKESELECTION
        // (1 | 2 = 3) picks it, while adding to a selection, extending or removing is refused, as
        // one item at most is current.
        if (const int item = Item(*child, id); item >= 0) {
            // Choosing an item is picking it, as a person does.
            if (flags & SELFLAG_TAKESELECTION)
                return child->Actionable() ? child->PickFromOutside(window_, item) : E_FAIL;
            return E_INVALIDARG;
        }
        return Inner(id) ? inner_->accSelect(flags, id) : E_INVALIDARG;
    }

    HRESULT STDMETHODCALLTYPE accLocation(long *left, long *top, long *width, long *height, VARIANT id) override
    {
        if (!left || !top || !width || !height)
            return E_POINTER;
        Child *child = Owner();
        if (!child)
            return RPC_E_DISCONNECTED;
        // Items are tried first, since their ids are not self and would otherwise go to the proxy.
        // An item out of sight succeeds with an empty rectangle at 0, 0; the reset is needed
        // because the failed call may have written to r.
        RECT r{};
        if (const int item = Item(*child, id); item >= 0) {
            if (!child->AccessibleItemShown(window_, item, r))
                r = {};
        } else if (IsSelf(id) || !inner_) {
            // Reached with a child id only when there is no proxy, and then nobody knows the place
            // of that child.
            if (!IsSelf(id))
                return E_INVALIDARG;
            GetWindowRect(window_, &r);
        } else {
            return inner_->accLocation(left, top, width, height, id);
        }
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT *end) override
    {
        if (!end)
            return E_POINTER;
        Child *child = Owner();
        if (!child)
            return RPC_E_DISCONNECTED;
        // The proxy moves among the children of a control without items. For a list the moves are
        // worked out below on item numbers from 0, and -1 stands for "nowhere to go".
        const int count = child->AccessibleItemCount(window_);
        if (count < 0)
            return inner_ ? inner_->accNavigate(direction, start, end) : S_FALSE;
        end->vt = VT_EMPTY;
        int to = -1;
        // This is -1 when the start is the control itself or an unknown id, so that next and
        // previous find no item from there.
        const int from = Item(*child, start);
        switch (direction) {
        // First and last child make sense only from the control itself, and an empty list has
        // neither. With 3 items they are 0 and 2, which go out as ids 1 and 3.
        case NAVDIR_FIRSTCHILD: to = IsSelf(start) && count > 0 ? 0 : -1; break;
        case NAVDIR_LASTCHILD: to = IsSelf(start) && count > 0 ? count - 1 : -1; break;
        case NAVDIR_NEXT:
        // In a list of 3, id 2 is item 1, so next gives item 2 and goes out as id 3. From id 3
        // there is no next: the move does not wrap round, and the answer is S_FALSE with an empty
        // variant.
        case NAVDIR_DOWN: to = from >= 0 && from + 1 < count ? from + 1 : -1; break;
        case NAVDIR_PREVIOUS:
        case NAVDIR_UP: to = from > 0 ? from - 1 : -1; break;
        default:
            // Among the form's controls, the system's proxy knows the way.
            return IsSelf(start) && inner_ ? inner_->accNavigate(direction, start, end) : S_FALSE;
        }
        if (to < 0)
            return S_FALSE;
        end->vt = VT_I4;
        end->lVal = to + 1;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT *out) override
    {
        if (!out)
            return E_POINTER;
        Child *child = Owner();
        if (!child)
            return RPC_E_DISCONNECTED;
        RECT r;
        GetWindowRect(window_, &r);
        // Set before the test, so that a point outside the window leaves an empty variant with
        // S_FALSE.
        out->vt = VT_EMPTY;
        if (!PtInRect(&r, {x, y}))
            return S_FALSE;
        // A control with items, or one without a proxy, answers with itself for a point anywhere
        // in its window.
        if (child->AccessibleItemCount(window_) < 0 && inner_)
            return inner_->accHitTest(x, y, out);
        out->vt = VT_I4;
        out->lVal = CHILDID_SELF;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override
    {
        Child *child = Owner();
        if (!child)
            return RPC_E_DISCONNECTED;
        if (IsSelf(id)) {
            // The order tells two cases apart: a control that has no action at all says so, and
            // one that has an action but cannot be acted on now fails with E_FAIL.
            if (child->DefaultActionName(window_).empty())
                return DISP_E_MEMBERNOTFOUND;
            if (!child->Actionable())
                return E_FAIL;
            return child->DoDefaultAction(window_);
        }
        // The action of an item is picking it, by the same call as accSelect makes, so both ways
        // run the same rules.
        if (const int item = Item(*child, id); item >= 0)
            return child->Actionable() ? child->PickFromOutside(window_, item) : E_FAIL;
        // The windows inside a control answer for themselves.
        return E_INVALIDARG;
    }

    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT id, BSTR value) override
    {
        Child *child = Owner();
        if (!child)
            return RPC_E_DISCONNECTED;
        if (!IsSelf(id))
            return E_INVALIDARG;
        // A null BSTR is by convention an empty string, so it clears the value. The length comes
        // from SysStringLen, not from the first zero character, so that a text holding U+0000 is
        // passed on whole.
        const std::wstring text = value ? std::wstring(value, SysStringLen(value)) : std::wstring();
        return child->Actionable() ? child->SetValueFromOutside(window_, text) : E_FAIL;
    }

private:
    // The control now behind the window; null once it is gone.
    Child *Owner() const
    {
        // Both tests are needed: the window may be gone, or it may still exist with no control
        // behind it or with one that does not answer for it. Callers turn null into
        // RPC_E_DISCONNECTED, which tells the reader that its object is dead.
        Child *child = IsWindow(window_) ? ChildFromWindow(window_) : nullptr;
        return child && child->AnswersAccessibly(window_) ? child : nullptr;
    }

    // The item (from 0) that ID names, or -1.
    int Item(Child &child, const VARIANT &id) const
    {
        // With 5 items, id 5 gives item 4 and id 6 gives -1. For a control without items the count
        // is negative, so no id above 0 passes and the result is -1 as well.
        if (id.vt != VT_I4 || id.lVal <= 0)
            return -1;
        const int count = child.AccessibleItemCount(window_);
        return id.lVal <= count ? static_cast<int>(id.lVal) - 1 : -1;
    }

    // A child element that the system's proxy answers for.
    bool Inner(const VARIANT &id) const { return inner_ && !IsSelf(id); }

    // Stands in for the proxy's state bits. A visible, enabled window with the focus gives
    // 0x100000 | 0x4 = 0x100004; a hidden and disabled one gives 0x8000 | 0x1 = 0x8001. A disabled
    // window is not called focusable, since it cannot get the keyboard.
    long OwnState() const
    {
        long s = 0;
        if (!IsWindowVisible(window_))
            s |= STATE_SYSTEM_INVISIBLE;
        if (!IsWindowEnabled(window_))
            s |= STATE_SYSTEM_UNAVAILABLE;
        else
            s |= STATE_SYSTEM_FOCUSABLE;
        if (GetFocus() == window_)
            s |= STATE_SYSTEM_FOCUSED;
        return s;
    }
};

// The object of a form's whole window (frame, title bar, client): the
// system's, but for the role and name it cannot give (wine's gives neither),
// which are a window's and its caption.
class FormAccessible : public SystemAccessible {
public:
    // OBJID_WINDOW asks for the proxy of the whole window, where ControlAccessible takes that of
    // the client area.
    explicit FormAccessible(HWND window) : SystemAccessible(window, OBJID_WINDOW) {}

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT *role) override
    {
        if (!role)
            return E_POINTER;
        // The proxy writes straight into the caller's variant, and its answer stands if it
        // succeeds. The fallback knows only the window itself, so a child id that the proxy did
        // not answer is refused.
        if (inner_ && SUCCEEDED(inner_->get_accRole(id, role)))
            return S_OK;
        if (!IsSelf(id))
            return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_WINDOW;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR *name) override
    {
        if (!name)
            return E_POINTER;
        // Success alone is not enough here: a call can succeed with a null name, and then the
        // caption is used. The name is read only after success, when the proxy has set it.
        if (inner_ && SUCCEEDED(inner_->get_accName(id, name)) && *name)
            return S_OK;
        if (!IsSelf(id))
            return E_INVALIDARG;
        return Text(WindowText(window_), name);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT *state) override
    {
        if (!state)
            return E_POINTER;
        if (inner_ && SUCCEEDED(inner_->get_accState(id, state)))
            return S_OK;
        if (!IsSelf(id))
            return E_INVALIDARG;
        state->vt = VT_I4;
        // Without the proxy, a form counts as focused while it is the foreground window, since the
        // keyboard focus itself is usually on a control inside it.
        state->lVal = (IsWindowVisible(window_) ? 0 : STATE_SYSTEM_INVISIBLE) |
                      (GetForegroundWindow() == window_ ? STATE_SYSTEM_FOCUSED : 0) | STATE_SYSTEM_FOCUSABLE;
        return S_OK;
    }
};

}  // namespace

LRESULT AnswerFormObject(HWND window, WPARAM wParam)
{
    auto *object = new FormAccessible(window);
    // LresultFromObject takes a reference of its own for the reader, so the one from new is given
    // up right after. If it fails, that Release deletes the object, and the error code goes back
    // as the answer to the message.
    const LRESULT answer = LresultFromObject(__uuidof(IAccessible), wParam, object);
    object->Release();
    return answer;
}

LRESULT AnswerAccessibleObject(HWND window, WPARAM wParam)
{
    auto *object = new ControlAccessible(window);
    // The reference from new is given up here in the same way as for a form; from then on the
    // reader's references alone keep the object alive.
    const LRESULT answer = LresultFromObject(__uuidof(IAccessible), wParam, object);
    object->Release();
    return answer;
}

}  // namespace tk::win32

namespace tk {

namespace {

// UI Automation's notification, from Windows 10 1709 on; looked up when
// first needed, since older systems (and wine) have none.
enum class NotificationKind { ItemAdded, ItemRemoved, ActionCompleted, ActionAborted, Other };
// The values go to the system as plain numbers, so the order of the names is fixed:
// ImportantMostRecent must stay 1, just as ActionCompleted must stay 2 in the enum above.
enum class NotificationProcessing { ImportantAll, ImportantMostRecent, All, MostRecent, CurrentThenMostRecent };
using RaiseNotification = HRESULT(WINAPI *)(IUnknown *provider, NotificationKind kind,
                                            NotificationProcessing processing, BSTR text, BSTR activity);
using HostProvider = HRESULT(WINAPI *)(HWND window, IUnknown **provider);

// Each pointer is null when the system lacks that function. They can be missing separately,
// because the provider function is older than the notification.
struct Automation {
    RaiseNotification raise = nullptr;
    HostProvider host = nullptr;
};

const Automation &AutomationFunctions()
{
    // A static local is filled once, at the first message, and C++ makes that safe between
    // threads. The library is deliberately left loaded, because the two pointers lead into it for
    // the rest of the run.
    static const Automation found = [] {
        Automation a;
        if (HMODULE core = LoadLibraryW(L"uiautomationcore.dll")) {
            a.raise = reinterpret_cast<RaiseNotification>(
                reinterpret_cast<void *>(GetProcAddress(core, "UiaRaiseNotificationEvent")));
            a.host = reinterpret_cast<HostProvider>(
                reinterpret_cast<void *>(GetProcAddress(core, "UiaHostProviderFromHwnd")));
        }
        return a;
    }();
    return found;
}

// The message as a UI Automation notification of the form; false when the
// system has none.
bool RaiseAutomationNotification(HWND form, const std::wstring &message)
{
    // Each false returned from this function sends the message by the alert instead, so a failure
    // at any step must not be reported as success.
    const Automation &automation = AutomationFunctions();
    if (!automation.raise || !automation.host)
        return false;
    IUnknown *provider = nullptr;
    if (FAILED(automation.host(form, &provider)) || !provider)
        return false;
    BSTR text = SysAllocString(message.c_str());
    // This names the kind of message, not its text, and is the same for all of them. With
    // ImportantMostRecent a newer message may take the place of older ones still waiting to be
    // read.
    BSTR activity = SysAllocString(L"Strahomir.Change");
    const HRESULT raised = automation.raise(provider, NotificationKind::ActionCompleted,
                                            NotificationProcessing::ImportantMostRecent, text, activity);
    // The strings and the provider stay ours during the call, so all three are freed here whether
    // or not it succeeded. SysFreeString accepts null, should an allocation have failed.
    SysFreeString(activity);
    SysFreeString(text);
    provider->Release();
    return SUCCEEDED(raised);
}

constexpr wchar_t kAnnouncementClass[] = L"STATIC";
constexpr wchar_t kAnnouncementProperty[] = L"StrahomirAnnouncement";

// Without UI Automation: an alert of the system, from a static window of the
// form that takes no room and holds the message as its text.
void RaiseAlert(HWND form, const std::wstring &message)
{
    // The form keeps its note window in a property, so one window serves all its messages. A
    // handle that no longer names a window is replaced by a new one.
    auto note = static_cast<HWND>(GetPropW(form, kAnnouncementProperty));
    if (!note || !IsWindow(note)) {
        // The window has no size but is marked visible, as readers tend to pass over hidden ones.
        // SS_NOPREFIX keeps an ampersand in the message as it is, instead of making the next
        // letter a mnemonic.
        note = CreateWindowExW(0, kAnnouncementClass, L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 0, 0, form,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!note)
            return;
        SetWindowPos(note, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetPropW(form, kAnnouncementProperty, note);
    }
    // The text must be set before the event is raised, since a reader answers the event by asking
    // the window for its name, which is this text.
    SetWindowTextW(note, message.c_str());
    NotifyWinEvent(EVENT_SYSTEM_ALERT, note, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace

void Announce(Window &window, const std::string &message)
{
    win32::FormWindow *form = win32::FormWindow::Of(window);
    // A message for a form that has no window yet, or no longer has one, is dropped, as there is
    // nothing to raise it from.
    if (!form || !form->Hwnd())
        return;
    const std::wstring text = win32::Wide(message);
    // The alert is raised only when the notification was not, so that a reader does not speak the
    // message twice.
    if (!RaiseAutomationNotification(form->Hwnd(), text))
        RaiseAlert(form->Hwnd(), text);
}

}  // namespace tk
