// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's side of the web backend: the DOM elements of the controls, and
// the input they take, reported to the toolkit by element number. Every
// element lies in the window's form at the design's coordinates; the form is
// scaled as a whole to the viewport. Nothing here decides what an input means
// to the program: the toolkit answers that.

mergeInto(LibraryManager.library, {
  $TK: {
    els: [null],
    form: null,
    formId: 0,
    scale: 1,
    width: 680,
    height: 554,
    boxOpen: false,
    postScheduled: false,
    channel: null,
    zTop: 10,
    decoder: null,
    canvas: null,
    listOpen: null,
    families: '"Liberation Sans", Arimo, Arial, Helvetica, sans-serif',
    narrower: '-0.15px',

    // The locale's decimal separator, when it is one ASCII character. The
    // browser's number formatting takes a while to start the first time, so
    // it is asked while the WebAssembly is still on its way.
    decimal: 0,
    separator: function() {
      if (!TK.decimal) {
        var part = new Intl.NumberFormat().formatToParts(1.5).find(function(p) { return p.type === 'decimal'; });
        var s = part ? part.value : '.';
        TK.decimal = s.length === 1 && s.charCodeAt(0) < 128 ? s.charCodeAt(0) : 46;
      }
      return TK.decimal;
    },

    str: function(ptr, length) {
      if (!TK.decoder) TK.decoder = new TextDecoder();
      return TK.decoder.decode(HEAPU8.subarray(ptr, ptr + length));
    },
    // A text for the toolkit: its length as four bytes, then its UTF-8 bytes.
    block: function(text) {
      var bytes = new TextEncoder().encode(text);
      var p = _malloc(bytes.length + 4);
      HEAPU32[p >> 2] = bytes.length;
      HEAPU8.set(bytes, p + 4);
      return p;
    },
    // Reports input; nothing reaches the window while a box is open.
    ev: function(id, what, a, b, c) {
      if (TK.boxOpen) return 0;
      return _tk_web_event(id, what, a || 0, b || 0, c || 0);
    },
    textEv: function(id, what, text, a, b, c) {
      if (TK.boxOpen) return 0;
      return _tk_web_text_event(id, what, a || 0, b || 0, c || 0, TK.block(text));
    },
    // Whether the call just made left a box open: its key was taken.
    took: function(answer) { return answer !== 0 || TK.boxOpen; },
    make: function(tag, cls, parent) {
      var e = document.createElement(tag);
      if (cls) e.className = cls;
      if (parent) parent.appendChild(e);
      return e;
    },
    // The pointer's place in the control's own pixels, at the design's scale.
    local: function(e, el) {
      var r = el.getBoundingClientRect();
      return [Math.floor((e.clientX - r.left) / TK.scale), Math.floor((e.clientY - r.top) / TK.scale)];
    },
    button: function(e) { return e.button === 2 ? 2 : e.button === 1 ? 1 : 0; },
    fontOf: function(face, height, bold) {
      var family = face === 'MS Sans Serif' || face === 'Arial' ? TK.families : '"' + face + '", ' + TK.families;
      return (bold ? 'bold ' : '') + height + 'px ' + family;
    },
    // Line feeds and carriage returns shown as symbols of the same length,
    // so that a list's text keeps them while its box shows one line.
    shown: function(text) { return text.replace(/\n/g, '\u240a').replace(/\r/g, '\u240d'); },
    unshown: function(text) { return text.replace(/\u240a/g, '\n').replace(/\u240d/g, '\r'); },

    layout: function() {
      if (!TK.form) return;
      // The design's size, not the laid-out one: asking for that would lay
      // the page out before it is complete.
      var w = TK.width, h = TK.height;
      // The viewport's width less a scroll bar, measured only where it matters.
      var room = innerWidth >= w + 40 ? innerWidth : document.documentElement.clientWidth;
      var s = Math.min(1, room / (w + 16));
      if (room < w + 16) s = room / w;
      TK.scale = s;
      TK.form.style.transform = s === 1 ? '' : 'scale(' + s + ')';
      var holder = TK.form.parentNode;
      holder.style.width = Math.floor(w * s) + 'px';
      holder.style.height = Math.ceil(h * s) + 'px';
    },

    create: function(kind, variant) {
      var id = TK.els.length;
      var c = {kind: kind, id: id};
      TK.els.push(c);
      if (kind === 0) return TK.makeForm(c);
      var make = TK.makers[kind];
      make(c, variant);
      c.el.dataset.tk = id;
      c.el.classList.add('tk');
      TK.form.appendChild(c.el);
      return id;
    },

    makeForm: function(c) {
      var holder = document.getElementById('tk-window');
      if (!holder) holder = TK.make('div', '', document.body), holder.id = 'tk-window';
      c.el = TK.make('div', 'tk-form', holder);
      c.el.setAttribute('role', 'main');
      c.el.hidden = true;
      TK.form = c.el;
      TK.formId = c.id;
      c.el.addEventListener('contextmenu', function(e) {
        if (!(e.target.tagName === 'INPUT' && !e.target.readOnly)) e.preventDefault();
      });
      document.addEventListener('keydown', TK.shortcutKey, true);
      c.el.addEventListener('keydown', TK.tabKey);
      document.addEventListener('pointerdown', TK.outsidePress, true);
      window.addEventListener('resize', TK.layout);
      window.addEventListener('pagehide', function() { TK.ev(TK.formId, 61); });
      return c.id;
    },

    // A chord with Ctrl, as the window's shortcuts take it; Alt with Page
    // Up or Page Down stands for Ctrl with it, since a browser's tabs keep those.
    shortcutKey: function(e) {
      if (TK.boxOpen || !TK.form || TK.form.hidden) return;
      var named = e.code === 'PageUp' ? 2 : e.code === 'PageDown' ? 4 : 0;
      var viaAlt = named && e.altKey && !e.ctrlKey && !e.metaKey;
      if (!viaAlt && (!e.ctrlKey || e.altKey || e.metaKey)) return;
      var letter = 0, m;
      if ((m = /^Key([A-Z])$/.exec(e.code))) letter = m[1].charCodeAt(0);
      else if ((m = /^(?:Digit|Numpad)([0-9])$/.exec(e.code))) letter = m[1].charCodeAt(0);
      if (!letter && !named) return;
      var f = document.activeElement;
      var selected = f && f.tagName === 'INPUT' && f.selectionStart !== f.selectionEnd ? 1 : 0;
      if (TK.took(TK.ev(TK.formId, 60, letter, (e.shiftKey ? 1 : 0) | named, selected))) {
        e.preventDefault();
        e.stopPropagation();
      }
    },

    // Tab and Shift+Tab go round the window's controls in its order.
    tabKey: function(e) {
      if (e.key !== 'Tab' || e.ctrlKey || e.altKey || e.metaKey || TK.boxOpen) return;
      var order = Array.prototype.filter.call(TK.form.querySelectorAll('[tabindex]'), function(el) {
        return el.tabIndex > 0 && !el.disabled && el.offsetParent !== null;
      }).sort(function(a, b) { return a.tabIndex - b.tabIndex; });
      if (!order.length) return;
      var at = order.indexOf(document.activeElement);
      var next = at < 0 ? (e.shiftKey ? order.length - 1 : 0) : (at + (e.shiftKey ? order.length - 1 : 1)) % order.length;
      e.preventDefault();
      if (TK.listOpen) TK.closePopup(TK.listOpen);
      order[next].focus();
      if (order[next].select) order[next].select();
    },

    outsidePress: function(e) {
      var l = TK.listOpen;
      if (l && !l.el.contains(e.target) && !l.popup.contains(e.target)) TK.closePopup(l);
    },

    makers: {
      1: function(c) {  // label
        c.el = TK.make('div', 'tk-label');
        c.text = TK.make('span', '', c.el);
      },
      2: function(c) { TK.makeButton(c, false); },
      3: function(c) { TK.makeButton(c, true); },
      4: function(c) { TK.makeCheck(c); },
      5: function(c, buttonFace) { TK.makeField(c, buttonFace); },
      6: function(c) { TK.makeSpinner(c); },
      7: function(c) { TK.makeList(c); },
      8: function(c, edge) {  // bevel
        c.el = TK.make('div', 'tk-bevel tk-bevel-' + ['top', 'bottom', 'left'][edge]);
        c.el.setAttribute('aria-hidden', 'true');
      },
    },

    makeButton: function(c, latching) {
      var el = c.el = TK.make('button', latching ? 'tk-button tk-latch' : 'tk-button tk-flat');
      el.type = 'button';
      el.tabIndex = -1;
      if (latching) el.setAttribute('aria-pressed', 'false');
      c.text = TK.make('span', '', el);
      // Operated by the pointer alone: a press never takes the focus.
      el.addEventListener('mousedown', function(e) { e.preventDefault(); });
      el.addEventListener('pointerdown', function(e) {
        var at = TK.local(e, el);
        TK.ev(c.id, 1, TK.button(e), at[0], at[1]);
      });
      el.addEventListener('click', function(e) {
        if (e.button !== 0) return;
        TK.ev(c.id, e.detail === 0 ? 3 : 2);
      });
    },

    makeCheck: function(c) {
      var el = c.el = TK.make('div', 'tk-check');
      el.setAttribute('role', 'checkbox');
      el.setAttribute('aria-checked', 'false');
      el.tabIndex = -1;
      c.mark = TK.make('span', 'tk-mark', el);
      c.mark.setAttribute('aria-hidden', 'true');
      c.text = TK.make('span', 'tk-check-text', el);
      c.checked = false;
      c.pressed = -1;
      var toggle = function() {
        TK.showChecked(c, !c.checked);
        return TK.ev(c.id, 10, c.checked ? 1 : 0);
      };
      el.addEventListener('pointerdown', function(e) {
        if (c.pressed >= 0 || TK.boxOpen) return;
        c.pressed = TK.button(e);
        el.setPointerCapture(e.pointerId);
      });
      el.addEventListener('pointerup', function(e) {
        if (c.pressed < 0 || TK.button(e) !== c.pressed) return;
        var button = c.pressed;
        c.pressed = -1;
        var at = TK.local(e, el);
        var inside = at[0] >= 0 && at[1] >= 0 && at[0] < el.offsetWidth && at[1] < el.offsetHeight;
        if (button === 0 && inside) toggle();
        TK.ev(c.id, 11, button, at[0], at[1]);
      });
      el.addEventListener('pointercancel', function() { c.pressed = -1; });
      el.addEventListener('keydown', function(e) {
        if (e.key === ' ' && !e.ctrlKey && !e.altKey && !e.metaKey) e.preventDefault();
      });
      el.addEventListener('keyup', function(e) {
        if (e.key !== ' ' || e.ctrlKey || e.altKey || e.metaKey || TK.boxOpen) return;
        e.preventDefault();
        toggle();
        TK.ev(c.id, 12);
      });
      // A click with no press behind it is a screen reader's.
      el.addEventListener('click', function(e) {
        if (e.detail === 0 && e.button === 0 && c.pressed < 0) TK.ev(c.id, 13);
      });
    },

    // A box that loses the focus shows no selection, its cursor kept.
    deselect: function(input) {
      // Not for a box in front or another window taking the focus: the box
      // gives it back as it was.
      if (TK.boxOpen || !document.hasFocus()) return;
      var end = input.selectionDirection === 'backward' ? input.selectionStart : input.selectionEnd;
      input.setSelectionRange(end, end);
    },

    showChecked: function(c, checked) {
      c.checked = checked;
      c.el.setAttribute('aria-checked', checked ? 'true' : 'false');
      c.el.classList.toggle('tk-on', checked);
    },

    makeField: function(c, buttonFace) {
      var el = c.el = TK.make('input', buttonFace ? 'tk-field tk-face' : 'tk-field');
      el.type = 'text';
      el.tabIndex = -1;
      el.spellcheck = false;
      el.autocomplete = 'off';
      c.value = '';
      el.addEventListener('input', function() { c.value = el.value; });
      el.addEventListener('blur', function() { TK.deselect(el); });
      el.addEventListener('focus', function() {
        if (c.caretAtStart) el.setSelectionRange(0, 0);
        c.caretAtStart = false;
      });
      el.addEventListener('keydown', function(e) {
        var keys = {ArrowUp: 0, ArrowDown: 1, Home: 2, End: 3};
        if (!(e.key in keys)) return;
        var k = keys[e.key];
        var plain = !e.ctrlKey && !e.altKey && !e.metaKey && !e.shiftKey;
        if (k >= 2 && !plain) return;
        // A single line has no line above or below to go to.
        if (TK.took(TK.ev(c.id, 20, k)) || k < 2) e.preventDefault();
      });
    },

    makeSpinner: function(c) {
      var el = c.el = TK.make('div', 'tk-spin');
      el.setAttribute('role', 'spinbutton');
      c.next = TK.make('div', 'tk-arrow', el);
      c.prev = TK.make('div', 'tk-arrow', el);
      [c.next, c.prev].forEach(function(arrow, direction) {
        arrow.setAttribute('role', 'button');
        arrow.addEventListener('mousedown', function(e) { e.preventDefault(); });
        arrow.addEventListener('pointerdown', function(e) {
          if (e.button !== 0 || TK.boxOpen) return;
          arrow.setPointerCapture(e.pointerId);
          TK.holdArrow(c, direction);
        });
        var release = function() { clearTimeout(c.repeat); c.repeat = 0; arrow.classList.remove('tk-held'); };
        arrow.addEventListener('pointerup', release);
        arrow.addEventListener('pointercancel', release);
        arrow.addEventListener('lostpointercapture', release);
        arrow.addEventListener('click', function(e) { if (e.detail === 0) TK.ev(c.id, 31, direction); });
      });
    },

    // A held arrow steps at the press, after the delay, then at every
    // interval, as the toolkit's rule times it.
    holdArrow: function(c, direction) {
      var arrow = direction === 0 ? c.next : c.prev;
      arrow.classList.add('tk-held');
      TK.ev(c.id, 30, direction);
      var again = function() {
        if (!arrow.classList.contains('tk-held') || TK.boxOpen) return;
        TK.ev(c.id, 30, direction);
        c.repeat = setTimeout(again, c.interval);
      };
      c.repeat = setTimeout(again, c.delay);
    },

    showPosition: function(c) {
      var target = c.field ? c.field.el : c.el;
      target.setAttribute('aria-valuenow', c.position);
      target.setAttribute('aria-valuemin', c.min);
      target.setAttribute('aria-valuemax', c.max);
      if (c.field) c.field.el.setAttribute('aria-valuetext', c.field.value);
    },

    makeList: function(c) {
      var el = c.el = TK.make('div', 'tk-list');
      var input = c.input = TK.make('input', 'tk-list-text', el);
      input.type = 'text';
      input.tabIndex = -1;
      input.spellcheck = false;
      input.autocomplete = 'off';
      input.setAttribute('role', 'combobox');
      input.setAttribute('aria-autocomplete', 'inline');
      input.setAttribute('aria-expanded', 'false');
      c.arrow = TK.make('div', 'tk-list-arrow', el);
      c.arrow.setAttribute('aria-hidden', 'true');
      c.popup = TK.make('div', 'tk-popup');
      c.popup.id = 'tk-popup-' + c.id;
      c.popup.setAttribute('role', 'listbox');
      c.popup.hidden = true;
      input.setAttribute('aria-controls', c.popup.id);
      c.items = [];
      c.model = '';
      c.current = -1;
      c.undo = [];
      c.redo = [];
      TK.listInput(c);
      el.addEventListener('mousedown', function(e) {
        if (e.target !== input) e.preventDefault();
      });
      el.addEventListener('pointerdown', function(e) {
        if (e.button !== 0 || TK.boxOpen) return;
        var onArrow = e.target === c.arrow;
        // A tap opens the items, as a finger cannot aim at the small arrow;
        // a tap on the text of an open list puts the keyboard there instead.
        var tap = e.pointerType === 'touch' && !(TK.listOpen === c && e.target === input);
        if (!onArrow && !tap) return;
        e.preventDefault();
        if (!tap) input.focus();
        TK.dropDown(c);
      });
      // The wheel in 120ths of a notch, as a desktop counts it: a notch is
      // 100 pixels or 3 lines in a browser.
      el.addEventListener('wheel', function(e) {
        if (e.deltaY === 0 || TK.boxOpen || TK.listOpen === c) return;
        var units = Math.round(-e.deltaY * (e.deltaMode === 0 ? 1.2 : e.deltaMode === 1 ? 40 : 120));
        if (TK.took(TK.ev(c.id, 45, units, document.activeElement === input ? 1 : 0))) e.preventDefault();
      }, {passive: false});
      c.popup.addEventListener('mousedown', function(e) { e.preventDefault(); });
      c.popup.addEventListener('pointermove', function(e) {
        var row = e.target.closest('.tk-item');
        if (row) TK.highlight(c, +row.dataset.index);
      });
      c.popup.addEventListener('click', function(e) {
        var row = e.target.closest('.tk-item');
        if (!row || e.button !== 0) return;
        TK.closePopup(c);
        TK.ev(c.id, 40, +row.dataset.index);
      });
    },

    // The list's own editing: each edit of the text is applied to its model
    // here, so that the text stays exactly what was typed or pasted; what an
    // edit and a key mean is the toolkit's.
    listInput: function(c) {
      var input = c.input;
      input.addEventListener('beforeinput', function(e) {
        if (e.isComposing || e.inputType === 'insertCompositionText') return;
        e.preventDefault();
        if (TK.boxOpen) return;
        var s = input.selectionStart, t = input.selectionEnd, text = c.model;
        var data = e.data;
        if (data == null && e.dataTransfer) data = e.dataTransfer.getData('text/plain');
        switch (e.inputType) {
        case 'insertText': case 'insertReplacementText': case 'insertFromPaste': case 'insertFromDrop':
        case 'insertFromYank': case 'insertFromPasteAsQuotation':
          data = data || '';
          TK.edit(c, text.slice(0, s) + data + text.slice(t), s + data.length,
                  e.inputType === 'insertText' ? data : null);
          return;
        case 'deleteContentBackward': case 'deleteContentForward':
          // What Backspace and Delete take is the rules': whole characters.
          var forward = e.inputType === 'deleteContentForward' ? 2 : 0;
          var from = TK.textEv(c.id, 46, text, s, t, forward);
          t = TK.textEv(c.id, 46, text, s, t, forward | 1);
          s = from;
          break;
        case 'deleteWordBackward': case 'deleteSoftLineBackward': case 'deleteHardLineBackward':
          if (s === t) s = e.inputType === 'deleteWordBackward' ? TK.wordStart(text, s) : 0;
          break;
        case 'deleteWordForward': case 'deleteSoftLineForward': case 'deleteHardLineForward':
          if (s === t) t = e.inputType === 'deleteWordForward' ? TK.wordEnd(text, t) : text.length;
          break;
        case 'deleteByCut': case 'deleteByDrag': case 'deleteContent': case 'deleteEntireSoftLine':
          break;
        case 'historyUndo': case 'historyRedo':
          var back = e.inputType === 'historyUndo' ? c.undo : c.redo;
          var on = e.inputType === 'historyUndo' ? c.redo : c.undo;
          if (!back.length) return;
          on.push(c.model);
          TK.setModel(c, back.pop(), -1);
          TK.textEv(c.id, 44, c.model);
          return;
        default:
          return;
        }
        if (s !== t) TK.edit(c, text.slice(0, s) + text.slice(t), s, null);
      });
      input.addEventListener('input', function() {
        // What the page let through itself (a composition) is read back.
        var now = TK.unshown(input.value);
        if (now !== c.model) TK.edit(c, now, input.selectionStart, null);
      });
      input.addEventListener('keydown', function(e) {
        if (TK.boxOpen) return;
        var key = TK.listKeys[e.key];
        if (key === undefined) {
          if (e.key === 'Tab' && TK.listOpen === c) TK.closePopup(c);
          return;
        }
        var answer = TK.ev(c.id, 41, key, e.altKey ? 1 : 0, TK.listOpen === c ? c.current : -2);
        if (TK.took(answer)) e.preventDefault();
        if (answer === 2) {
          TK.dropDown(c);
        } else if (answer === 3) {
          TK.closePopup(c);
          if (c.current >= 0) TK.ev(c.id, 40, c.current);
        } else if (answer >= 4) {
          TK.highlight(c, answer - 4);
        }
      });
      input.addEventListener('blur', function() {
        if (TK.listOpen === c) TK.closePopup(c);
        TK.deselect(input);
      });
    },
    // The keys a list's rules know, numbered as the toolkit numbers them.
    listKeys: {ArrowUp: 0, ArrowDown: 1, PageUp: 2, PageDown: 3, Enter: 4, Escape: 5, F4: 6},

    wordStart: function(text, at) {
      while (at > 0 && /\s/.test(text[at - 1])) at--;
      while (at > 0 && !/\s/.test(text[at - 1])) at--;
      return at;
    },
    wordEnd: function(text, at) {
      while (at < text.length && /\s/.test(text[at])) at++;
      while (at < text.length && !/\s/.test(text[at])) at++;
      return at;
    },

    // An edit of the user's: the box shows it, and the list hears of it as
    // its rules take a key's edit (TYPED, the key's text) or any other.
    edit: function(c, next, at, typed) {
      if (next !== c.model) {
        c.undo.push(c.model);
        c.redo = [];
      }
      TK.setModel(c, next, at);
      if (typed === null) {
        TK.textEv(c.id, 44, next);
        return;
      }
      TK.textEv(c.id, 42, typed);
      var atEnd = at === next.length && c.input.selectionStart === c.input.selectionEnd;
      TK.textEv(c.id, 43, next, atEnd ? 1 : 0);
    },

    setModel: function(c, text, at) {
      c.model = text;
      c.input.value = TK.shown(text);
      if (at >= 0 && document.activeElement === c.input) c.input.setSelectionRange(at, at);
      // An open popup follows the text to the item it names.
      if (TK.listOpen === c) TK.highlight(c, _tk_web_event(c.id, 48, 0, 0, 0));
    },

    // Opens or closes the popup; the rules place it in the page's visible part.
    dropDown: function(c) {
      if (TK.listOpen === c) { TK.closePopup(c); return; }
      if (TK.listOpen) TK.closePopup(TK.listOpen);
      if (!c.items.length) return;
      var r = TK.form.getBoundingClientRect(), k = TK.scale;
      var width = Math.floor(innerWidth / k), height = Math.floor(innerHeight / k);
      TK.ev(c.id, 47, Math.ceil(-r.left / k), Math.ceil(-r.top / k), width | (height << 16));
    },

    showPopup: function(c, left, top, width, height, current) {
      var p = c.popup;
      if (p.filled !== c.items) {
        p.textContent = '';
        c.items.forEach(function(item, i) {
          var row = TK.make('div', 'tk-item', p);
          row.setAttribute('role', 'option');
          row.id = p.id + '-' + i;
          row.dataset.index = i;
          row.textContent = item;
        });
        p.filled = c.items;
      }
      p.style.left = left + 'px';
      p.style.top = top + 'px';
      p.style.width = width + 'px';
      p.style.height = height + 'px';
      p.style.zIndex = 100000;
      p.hidden = false;
      TK.form.appendChild(p);
      TK.listOpen = c;
      c.input.setAttribute('aria-expanded', 'true');
      c.el.classList.add('tk-open');
      TK.highlight(c, current);
    },

    closePopup: function(c) {
      c.popup.hidden = true;
      if (TK.listOpen === c) TK.listOpen = null;
      c.input.setAttribute('aria-expanded', 'false');
      c.input.removeAttribute('aria-activedescendant');
      c.el.classList.remove('tk-open');
    },

    highlight: function(c, index) {
      c.current = index;
      var rows = c.popup.children;
      for (var i = 0; i < rows.length; i++) {
        rows[i].classList.toggle('tk-current', i === index);
        rows[i].setAttribute('aria-selected', i === index ? 'true' : 'false');
      }
      if (index >= 0 && index < rows.length) {
        c.input.setAttribute('aria-activedescendant', rows[index].id);
        var row = rows[index], p = c.popup;
        if (row.offsetTop < p.scrollTop) p.scrollTop = row.offsetTop;
        else if (row.offsetTop + row.offsetHeight > p.scrollTop + p.clientHeight)
          p.scrollTop = row.offsetTop + row.offsetHeight - p.clientHeight;
      } else {
        c.input.removeAttribute('aria-activedescendant');
      }
    },

    // The window's error box: modal, nothing else takes input until OK.
    showBox: function(kind, title, text, done) {
      var back = document.activeElement;
      var overlay = TK.make('div', 'tk-overlay', document.body);
      var box = TK.make('div', 'tk-box', overlay);
      box.setAttribute('role', 'alertdialog');
      box.setAttribute('aria-modal', 'true');
      box.id = 'tk-box';
      var head = TK.make('div', 'tk-box-title', box);
      head.id = 'tk-box-title';
      head.textContent = title;
      var body = TK.make('div', 'tk-box-body', box);
      var icon = TK.make('div', 'tk-box-icon', body);
      icon.setAttribute('aria-hidden', 'true');
      var message = TK.make('div', 'tk-box-text', body);
      message.id = 'tk-box-text';
      message.textContent = text;
      box.setAttribute('aria-labelledby', head.id);
      box.setAttribute('aria-describedby', message.id);
      var ok = TK.make('button', 'tk-box-ok', TK.make('div', 'tk-box-buttons', box));
      ok.type = 'button';
      ok.id = 'tk-box-ok';
      ok.textContent = 'OK';
      if (TK.listOpen) TK.closePopup(TK.listOpen);
      TK.boxOpen = true;
      var close = function() {
        overlay.remove();
        TK.boxOpen = false;
        if (back && back.focus) back.focus();
        done(0);
      };
      ok.addEventListener('click', close);
      box.addEventListener('keydown', function(e) {
        e.stopPropagation();
        if (e.key === 'Escape' || e.key === 'Enter') { e.preventDefault(); close(); }
        else if (e.key === 'Tab') e.preventDefault();
      });
      overlay.addEventListener('mousedown', function(e) { if (e.target !== ok) e.preventDefault(); });
      ok.focus();
    },

    copy: function(text) {
      TK.lastCopied = text;
      var done = false;
      var put = function(e) { e.clipboardData.setData('text/plain', text); e.preventDefault(); done = true; };
      document.addEventListener('copy', put, true);
      try { document.execCommand('copy'); } catch (err) {}
      document.removeEventListener('copy', put, true);
      if (!done && navigator.clipboard) navigator.clipboard.writeText(text).catch(function() {});
    },
  },

  $TK__postset: 'TK.separator();',
  tk_web_create__deps: ['$TK', 'malloc'],
  tk_web_create: function(kind, variant) { return TK.create(kind, variant); },
  tk_web_destroy__deps: ['$TK'],
  tk_web_destroy: function(id) {
    var c = TK.els[id];
    if (!c) return;
    if (c.popup) c.popup.remove();
    if (TK.listOpen === c) TK.listOpen = null;
    if (c.el) c.el.remove();
    if (id === TK.formId) TK.form = null;
    TK.els[id] = null;
  },
  tk_web_tag__deps: ['$TK'],
  tk_web_tag: function(id, name, length) { TK.els[id].el.dataset.control = TK.str(name, length); },
  tk_web_place__deps: ['$TK'],
  tk_web_place: function(id, left, top, width, height) {
    var s = TK.els[id].el.style;
    s.left = left + 'px'; s.top = top + 'px'; s.width = width + 'px'; s.height = height + 'px';
  },
  tk_web_visible__deps: ['$TK'],
  tk_web_visible: function(id, visible) {
    var c = TK.els[id];
    c.el.hidden = !visible;
    if (!visible && TK.listOpen === c) TK.closePopup(c);
  },
  tk_web_enabled__deps: ['$TK'],
  tk_web_enabled: function(id, enabled) {
    var c = TK.els[id];
    var target = c.input || c.el;
    if ('disabled' in target) target.disabled = !enabled;
    else target.setAttribute('aria-disabled', enabled ? 'false' : 'true');
    c.el.classList.toggle('tk-disabled', !enabled);
    if (!enabled && TK.listOpen === c) TK.closePopup(c);
  },
  tk_web_font__deps: ['$TK'],
  tk_web_font: function(id, face, faceLength, height, bold, rgb) {
    var c = TK.els[id];
    var name = TK.str(face, faceLength);
    c.font = TK.fontOf(name, height, bold);
    c.el.style.font = c.font;
    // The design's MS Sans Serif runs a little narrower than the Arial-like
    // faces that stand in for it: without this the longest captions overrun.
    c.spacing = name === 'MS Sans Serif' ? TK.narrower : '0px';
    c.el.style.letterSpacing = c.spacing;
    c.el.style.color = rgb < 0 ? '' : '#' + ('00000' + rgb.toString(16)).slice(-6);
  },
  tk_web_name__deps: ['$TK'],
  tk_web_name: function(id, name, length) {
    var c = TK.els[id];
    var text = TK.str(name, length);
    var target = c.input || c.el;
    if (text) target.setAttribute('aria-label', text); else target.removeAttribute('aria-label');
    if (c.popup) c.popup.setAttribute('aria-label', text);
  },
  tk_web_shortcut__deps: ['$TK'],
  tk_web_shortcut: function(id, keys, length) {
    var text = TK.str(keys, length);
    var c = TK.els[id];
    // The names of the keys as ARIA spells them.
    var aria = text.replace(/PageUp/g, 'PageUp').replace(/Ctrl\+/g, 'Control+').replace(/, /g, ' ');
    if (text) c.el.setAttribute('aria-keyshortcuts', aria); else c.el.removeAttribute('aria-keyshortcuts');
  },
  tk_web_tip__deps: ['$TK'],
  tk_web_tip: function(id, tip, length) {
    var text = TK.str(tip, length);
    var c = TK.els[id];
    if (text) c.el.title = text; else c.el.removeAttribute('title');
  },
  tk_web_raise__deps: ['$TK'],
  tk_web_raise: function(id) { TK.els[id].el.style.zIndex = ++TK.zTop; },
  tk_web_align__deps: ['$TK'],
  tk_web_align: function(id, align, vcentre) {
    var el = TK.els[id].el;
    el.classList.add(['tk-left', 'tk-centre', 'tk-right'][align]);
    if (vcentre) el.classList.add('tk-vcentre');
  },
  tk_web_announce__deps: ['$TK'],
  tk_web_announce: function(message, length) {
    var region = TK.announcer;
    if (!region) {
      // Read out whole, after what the reader is saying, wherever the focus is.
      region = TK.announcer = TK.make('div', 'tk-unseen tk-announcer', TK.form);
      region.setAttribute('aria-live', 'polite');
      region.setAttribute('aria-atomic', 'true');
    }
    var text = TK.str(message, length);
    // The same message again is still a change for the reader to tell.
    region.textContent = region.textContent === text ? text + '\u00a0' : text;
  },
  tk_web_caption__deps: ['$TK'],
  tk_web_caption: function(id, text, length) { TK.els[id].text.textContent = TK.str(text, length); },
  tk_web_measure__deps: ['$TK'],
  tk_web_measure: function(id) {
    var c = TK.els[id];
    if (!TK.canvas) TK.canvas = document.createElement('canvas').getContext('2d');
    var g = TK.canvas;
    g.font = c.font;
    g.letterSpacing = c.spacing || '0px';
    var lines = c.text.textContent.split('\n'), width = 0;
    lines.forEach(function(line) { width = Math.max(width, g.measureText(line).width); });
    var m = g.measureText('Mg');
    var line = Math.ceil((m.fontBoundingBoxAscent || 0) + (m.fontBoundingBoxDescent || 0)) || 13;
    return Math.ceil(width) | ((line * lines.length) << 16);
  },
  tk_web_down__deps: ['$TK'],
  tk_web_down: function(id, down) {
    var el = TK.els[id].el;
    el.classList.toggle('tk-down', !!down);
    if (el.hasAttribute('aria-pressed')) el.setAttribute('aria-pressed', down ? 'true' : 'false');
  },
  tk_web_checked__deps: ['$TK'],
  tk_web_checked: function(id, checked) { TK.showChecked(TK.els[id], !!checked); },
  tk_web_read_only__deps: ['$TK'],
  tk_web_read_only: function(id, readOnly) { TK.els[id].el.readOnly = !!readOnly; },
  tk_web_text__deps: ['$TK'],
  tk_web_text: function(id) {
    var c = TK.els[id];
    return TK.block(c.kind === 7 ? c.model : c.value);
  },
  tk_web_set_text__deps: ['$TK'],
  tk_web_set_text: function(id, text, length) {
    var c = TK.els[id];
    var now = TK.str(text, length);
    if (c.kind === 7) {
      // Text from code is a new text: nothing before it can be undone.
      c.undo = [];
      c.redo = [];
      TK.setModel(c, now, now.length);
      return;
    }
    c.value = now;
    c.el.value = now;
    // The start of the text shows, as in a field that was written to.
    // The cursor goes to the start, now or when the field is next focused:
    // a selection set in a box without the focus would take it from the box that has it.
    if (document.activeElement === c.el) c.el.setSelectionRange(0, 0);
    else c.caretAtStart = true;
    c.el.scrollLeft = 0;
    if (c.spinner) TK.showPosition(c.spinner);
  },
  tk_web_items__deps: ['$TK'],
  tk_web_items: function(id, joined, length, count) {
    var c = TK.els[id];
    var all = TK.str(joined, length).split('\0');
    c.items = all.slice(0, count);
    if (TK.listOpen === c) TK.closePopup(c);
  },
  tk_web_select_all_if_focused__deps: ['$TK'],
  tk_web_select_all_if_focused: function(id) {
    var c = TK.els[id];
    if (document.activeElement === c.input) c.input.setSelectionRange(0, c.input.value.length);
  },
  tk_web_completion__deps: ['$TK'],
  tk_web_completion: function(id, text, length, selectedFrom) {
    var c = TK.els[id];
    TK.setModel(c, TK.str(text, length), -1);
    c.input.setSelectionRange(selectedFrom, c.input.value.length);
  },
  tk_web_popup__deps: ['$TK'],
  tk_web_popup: function(id, left, top, width, height, current) {
    TK.showPopup(TK.els[id], left, top, width, height, current);
  },
  tk_web_spin__deps: ['$TK'],
  tk_web_spin: function(id, vertical, delay, interval) {
    var c = TK.els[id];
    c.delay = delay;
    c.interval = interval;
    c.el.classList.add(vertical ? 'tk-vertical' : 'tk-horizontal');
    c.next.classList.add(vertical ? 'tk-up' : 'tk-right');
    c.prev.classList.add(vertical ? 'tk-down-arrow' : 'tk-left');
    // The previous arrow comes first from the left.
    if (!vertical) c.el.insertBefore(c.prev, c.next);
  },
  tk_web_spin_position__deps: ['$TK'],
  tk_web_spin_position: function(id, position, min, max) {
    var c = TK.els[id];
    c.position = position; c.min = min; c.max = max;
    TK.showPosition(c);
  },
  tk_web_arrow_names__deps: ['$TK'],
  tk_web_arrow_names: function(id, next, nextLength, prev, prevLength) {
    var c = TK.els[id];
    c.next.setAttribute('aria-label', TK.str(next, nextLength));
    c.prev.setAttribute('aria-label', TK.str(prev, prevLength));
  },
  tk_web_value_of__deps: ['$TK'],
  tk_web_value_of: function(field, spinner) {
    var f = TK.els[field], s = TK.els[spinner];
    // The field says the value; its arrows are the spinner's two buttons.
    s.field = f;
    f.spinner = s;
    f.el.setAttribute('role', 'spinbutton');
    s.el.setAttribute('role', 'group');
    ['aria-valuenow', 'aria-valuemin', 'aria-valuemax'].forEach(function(a) { s.el.removeAttribute(a); });
    TK.showPosition(s);
  },

  tk_web_window_caption__deps: ['$TK'],
  tk_web_window_caption: function(text, length) {
    document.title = TK.str(text, length);
    if (TK.form) TK.form.setAttribute('aria-label', document.title);
  },
  tk_web_window_size__deps: ['$TK'],
  tk_web_window_size: function(width, height) {
    TK.width = width;
    TK.height = height;
    TK.form.style.width = width + 'px';
    TK.form.style.height = height + 'px';
  },
  tk_web_tab_order__deps: ['$TK'],
  tk_web_tab_order: function(ids, count) {
    for (var i = 0; i < count; i++) {
      var c = TK.els[HEAP32[(ids >> 2) + i]];
      (c.input || c.el).tabIndex = i + 1;
    }
  },
  tk_web_window_show__deps: ['$TK'],
  tk_web_window_show: function(latched) {
    TK.form.style.setProperty('--tk-latched', '#' + ('00000' + latched.toString(16)).slice(-6));
    // The page's first picture of the window, if it has one, gives way.
    var first = TK.form.parentNode.querySelector('.tk-first');
    if (first) first.remove();
    TK.form.hidden = false;
    TK.layout();
    document.documentElement.classList.add('tk-shown');
    if (Module['onWindowShown']) Module['onWindowShown']();
  },
  tk_web_window_close__deps: ['$TK'],
  tk_web_window_close: function() {
    TK.ev(TK.formId, 61);
    if (TK.form) TK.form.hidden = true;
    document.documentElement.classList.add('tk-closed');
  },

  tk_web_post__deps: ['$TK'],
  tk_web_post: function() {
    if (TK.postScheduled) return;
    TK.postScheduled = true;
    if (!TK.channel) {
      TK.channel = new MessageChannel();
      TK.channel.port1.onmessage = function() { TK.postScheduled = false; _tk_web_run_posted(); };
    }
    TK.channel.port2.postMessage(0);
  },
  tk_web_box__deps: ['$TK', '$Asyncify'],
  tk_web_box: function(kind, title, titleLength, text, textLength) {
    return Asyncify.handleSleep(function(wakeUp) {
      TK.showBox(kind, TK.str(title, titleLength), TK.str(text, textLength), wakeUp);
    });
  },
  tk_web_decimal_separator__deps: ['$TK'],
  tk_web_decimal_separator: function() { return TK.separator(); },
  tk_web_today: function() {
    var d = new Date();
    return d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate();
  },
  tk_web_clipboard__deps: ['$TK'],
  tk_web_clipboard: function(text, length) { TK.copy(TK.str(text, length)); },
});
