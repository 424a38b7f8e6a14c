// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's side of the web backend: the DOM elements of the controls, and
// the input they take, reported to the toolkit by element number. Every
// element lies in the window's form at the design's coordinates; the form is
// scaled as a whole to the viewport. Nothing here decides what an input means
// to the program: the toolkit answers that.
//
// The program's changes arrive in batches (tk_web_apply). Each control is a
// record of what the program said of it; until the window first shows there
// is nothing more, and showing it writes every control as markup at once,
// which the browser builds far faster than element by element. From then on
// each change goes to the elements too. The form listens for the input of
// all its controls.

mergeInto(LibraryManager.library, {
  $TK: {
    els: [null],
    form: null,
    formId: 0,
    built: false,
    scale: 1,
    width: 680,
    height: 554,
    boxOpen: false,
    postScheduled: false,
    channel: null,
    zTop: 10,
    decoder: null,
    canvas: null,
    canvasFont: '',
    lineHeights: {},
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
    // The design's MS Sans Serif runs a little narrower than the Arial-like
    // faces that stand in for it: without this the longest captions overrun.
    spacingOf: function(face) { return face === 'MS Sans Serif' ? TK.narrower : '0px'; },
    colourOf: function(rgb) { return rgb < 0 ? '' : '#' + ('00000' + rgb.toString(16)).slice(-6); },
    // Line feeds and carriage returns shown as symbols of the same length,
    // so that a list's text keeps them while its box shows one line.
    shown: function(text) { return text.replace(/\n/g, '\u240a').replace(/\r/g, '\u240d'); },
    unshown: function(text) { return text.replace(/\u240a/g, '\n').replace(/\u240d/g, '\r'); },
    // A text in markup, as text or as an attribute's value; a carriage
    // return by reference, since the parser would take it for a line feed.
    html: function(text) {
      text = String(text);
      if (!/[&<>"\r]/.test(text)) return text;
      return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;')
          .replace(/\r/g, '&#13;');
    },

    layout: function() {
      if (TK.form) TK.scaleTo(TK.fit());
    },
    // The scale at which the window fits the viewport's width: from the
    // design's size, not the laid-out one, as asking for that would lay the
    // page out before it is complete.
    fit: function() {
      var w = TK.width;
      // The viewport's width less a scroll bar, measured only where it matters.
      var room = innerWidth >= w + 40 ? innerWidth : document.documentElement.clientWidth;
      return room < w + 16 ? room / w : Math.min(1, room / (w + 16));
    },
    scaleTo: function(s) {
      TK.scale = s;
      TK.form.style.transform = s === 1 ? '' : 'scale(' + s + ')';
      var holder = TK.form.parentNode;
      holder.style.width = Math.floor(TK.width * s) + 'px';
      holder.style.height = Math.ceil(TK.height * s) + 'px';
    },

    // -- the program's changes ----------------------------------------------

    // A batch: each change its number, the element, how many numbers and
    // texts follow, the numbers, then each text's length in bytes and in
    // UTF-16 units, the texts one after the other in TEXTS (UNITS of them
    // read at once, or none when they are no UTF-8 as a whole). The heap is
    // read afresh at every step, as a change may call back into the
    // program, which may grow it.
    apply: function(at, count, texts, all) {
      var end = at + count, bytes = 0, units = 0;
      while (at < end) {
        var change = HEAP32[at], id = HEAP32[at + 1], n = HEAP32[at + 2], t = HEAP32[at + 3];
        var numbers = [], strings = [];
        for (var i = 0; i < n; i++) numbers.push(HEAP32[at + 4 + i]);
        for (var j = 0; j < t; j++) {
          var k = at + 4 + n + 2 * j, length = HEAP32[k], length16 = HEAP32[k + 1];
          strings.push(all === null ? TK.str(texts + bytes, length) : all.substr(units, length16));
          bytes += length;
          units += length16;
        }
        at += 4 + n + 2 * t;
        var c = TK.els[id];
        if (change === 1 || c) TK.changes[change](c, numbers, strings, id);
      }
    },

    // By the number of the change, as page_changes.h numbers them.
    changes: {
      1: function(c, n, t, id) { TK.create(id, n[0], n[1], t[0]); },
      2: function(c) { TK.destroy(c); },
      3: function(c, n) {
        c.box = n;
        if (!c.el) return;
        var s = c.el.style;
        s.left = n[0] + 'px'; s.top = n[1] + 'px'; s.width = n[2] + 'px'; s.height = n[3] + 'px';
      },
      4: function(c, n) {
        c.hide = !n[0];
        if (c.el) c.el.hidden = c.hide;
        if (c.hide && TK.listOpen === c) TK.closePopup(c);
      },
      5: function(c, n) {
        c.off = !n[0];
        if (c.off && TK.listOpen === c) TK.closePopup(c);
        if (!c.el) return;
        var target = c.input || c.el;
        if ('disabled' in target) target.disabled = c.off;
        else target.setAttribute('aria-disabled', c.off ? 'true' : 'false');
        c.el.classList.toggle('tk-disabled', c.off);
      },
      6: function(c, n, t) {
        c.font = TK.fontOf(t[0], n[0], n[1]);
        c.spacing = TK.spacingOf(t[0]);
        c.colour = TK.colourOf(n[2]);
        if (!c.el) return;
        var s = c.el.style;
        s.font = c.font;
        s.letterSpacing = c.spacing;
        s.color = c.colour;
      },
      7: function(c, n, t) { TK.name(c, t[0]); },
      8: function(c, n, t) {
        // The names of the keys as ARIA spells them.
        c.keys = t[0].replace(/Ctrl\+/g, 'Control+').replace(/, /g, ' ');
        if (c.el) TK.attribute(c.el, 'aria-keyshortcuts', c.keys);
      },
      9: function(c, n, t) { c.tip = t[0]; if (c.el) TK.attribute(c.el, 'title', c.tip); },
      10: function(c) { c.z = ++TK.zTop; if (c.el) c.el.style.zIndex = c.z; },
      11: function(c, n) { c.align = n[0]; c.vcentre = !!n[1]; },
      12: function(c, n, t) { c.caption = t[0]; if (c.el) c.text.textContent = c.caption; },
      13: function(c, n) {
        c.down = !!n[0];
        if (!c.el) return;
        c.el.classList.toggle('tk-down', c.down);
        if (c.kind === 3) c.el.setAttribute('aria-pressed', c.down ? 'true' : 'false');
      },
      14: function(c, n) { TK.showChecked(c, !!n[0]); },
      15: function(c, n) { c.readOnly = !!n[0]; if (c.el) c.el.readOnly = c.readOnly; },
      16: function(c, n, t) { TK.setText(c, t[0]); },
      17: function(c, n, t) {
        c.items = t[0].split('\0').slice(0, n[0]);
        if (TK.listOpen === c) TK.closePopup(c);
      },
      18: function(c, n, t) {
        TK.setModel(c, t[0], -1);
        if (c.el) c.input.setSelectionRange(n[0], c.input.value.length);
      },
      19: function(c) {
        if (c.el && document.activeElement === c.input) c.input.setSelectionRange(0, c.input.value.length);
      },
      20: function(c, n) { c.vertical = !!n[0]; c.delay = n[1]; c.interval = n[2]; },
      21: function(c, n) { c.position = n[0]; c.min = n[1]; c.max = n[2]; if (c.el) TK.showPosition(c); },
      22: function(c, n, t) {
        c.arrowNames = t;
        if (!c.el) return;
        c.next.setAttribute('aria-label', t[0]);
        c.prev.setAttribute('aria-label', t[1]);
      },
      // The field says the value; its arrows are the spinner's two buttons.
      23: function(f, n) {
        var s = TK.els[n[0]];
        s.field = f;
        f.spinner = s;
        if (!f.el) return;
        f.el.setAttribute('role', 'spinbutton');
        s.el.setAttribute('role', 'group');
        ['aria-valuenow', 'aria-valuemin', 'aria-valuemax'].forEach(function(a) { s.el.removeAttribute(a); });
        TK.showPosition(s);
      },
      24: function(c, n) {
        n.forEach(function(id, i) {
          var e = TK.els[id];
          e.tab = i + 1;
          if (e.el) (e.input || e.el).tabIndex = e.tab;
        });
      },
      25: function(c, n, t) {
        document.title = t[0];
        TK.form.setAttribute('aria-label', document.title);
      },
      26: function(c, n) {
        TK.width = n[0];
        TK.height = n[1];
        TK.form.style.width = n[0] + 'px';
        TK.form.style.height = n[1] + 'px';
      },
    },

    attribute: function(el, name, value) {
      if (value) el.setAttribute(name, value); else el.removeAttribute(name);
    },

    create: function(id, kind, variant, tag) {
      var c = {kind: kind, id: id, tab: -1, tag: tag};
      TK.els[id] = c;
      if (kind === 0) return TK.makeForm(c);
      if (kind === 5) c.face = !!variant, c.value = '';
      if (kind === 7) c.items = [], c.model = '', c.current = -1, c.undo = [], c.redo = [];
      if (kind === 8) c.edge = ['top', 'bottom', 'left'][variant];
      if (kind === 4) c.checked = false, c.pressed = -1;
      // A control made once the window is up is an element at once.
      if (TK.built) {
        TK.form.insertAdjacentHTML('beforeend', TK.markup(c));
        TK.adopt(c, TK.form.lastElementChild);
      }
    },

    destroy: function(c) {
      if (c.popup) c.popup.remove();
      if (TK.listOpen === c) TK.listOpen = null;
      if (c.el && c.kind !== 0) c.el.remove();
      if (c.kind === 0) {
        c.el.remove();
        TK.form = null;
      }
      TK.els[c.id] = null;
    },

    // Every control as markup, into the form at once. The page's first
    // picture of the window, made from the same markup, is taken over as it
    // stands, since the browser has already laid it out: each control that
    // opens as the picture shows it (known by its markup's digest), and the
    // others in its place (number texts, in a browser whose decimal separator
    // is not the picture's).
    build: function() {
      var parts = [], made = [];
      TK.els.forEach(function(c) {
        if (!c || c.kind === 0) return;
        parts.push(TK.markup(c));
        made.push(c);
      });
      TK.markupParts = parts;
      var first = TK.form.parentNode.querySelector('.tk-first');
      var known = first ? (first.dataset.markup || '').split(' ') : [];
      var el;
      if (first && known.length === parts.length && first.children.length === parts.length) {
        TK.takeOver(first);
        el = TK.form.firstElementChild;
        made.forEach(function(c, i) {
          var next = el.nextElementSibling;
          if (TK.hash(parts[i]) !== known[i]) {
            el.insertAdjacentHTML('beforebegin', parts[i]);
            var fresh = el.previousElementSibling;
            el.remove();
            el = fresh;
          }
          TK.adopt(c, el);
          el = next;
        });
      } else {
        TK.form.insertAdjacentHTML('beforeend', parts.join(''));
        el = TK.form.firstElementChild;
        made.forEach(function(c) {
          TK.adopt(c, el);
          el = el.nextElementSibling;
        });
      }
      TK.built = true;
    },

    // The first picture becomes the window's form.
    takeOver: function(first) {
      var form = TK.form;
      first.classList.remove('tk-first');
      ['inert', 'aria-hidden', 'data-markup'].forEach(function(a) { first.removeAttribute(a); });
      first.setAttribute('role', 'main');
      first.tabIndex = -1;
      TK.attribute(first, 'aria-label', form.getAttribute('aria-label'));
      first.style.width = form.style.width;
      first.style.height = form.style.height;
      form.remove();
      TK.form = TK.els[TK.formId].el = first;
    },

    // A digest of a text (53 bits), by which the first picture's controls are known.
    hash: function(text) {
      var h1 = 0xdeadbeef, h2 = 0x41c6ce57;
      for (var i = 0; i < text.length; i++) {
        var ch = text.charCodeAt(i);
        h1 = Math.imul(h1 ^ ch, 2654435761);
        h2 = Math.imul(h2 ^ ch, 1597334677);
      }
      h1 = Math.imul(h1 ^ (h1 >>> 16), 2246822507) ^ Math.imul(h2 ^ (h2 >>> 13), 3266489909);
      h2 = Math.imul(h2 ^ (h2 >>> 16), 2246822507) ^ Math.imul(h1 ^ (h1 >>> 13), 3266489909);
      return (4294967296 * (2097151 & h2) + (h1 >>> 0)).toString(36);
    },

    // The control's element as markup, from what the program said of it.
    markup: function(c) {
      var kind = TK.kinds[c.kind];
      var style = '';
      if (c.box) style += 'left:' + c.box[0] + 'px;top:' + c.box[1] + 'px;width:' + c.box[2] + 'px;height:' + c.box[3] + 'px;';
      if (c.font) style += 'font:' + c.font + ';letter-spacing:' + c.spacing + ';';
      if (c.colour) style += 'color:' + c.colour + ';';
      if (c.z) style += 'z-index:' + c.z + ';';
      var a = ' class="' + kind.classes(c) + ' tk' + (c.off ? ' tk-disabled' : '') + '" data-tk="' + c.id + '"';
      if (c.tag !== undefined) a += ' data-control="' + TK.html(c.tag) + '"';
      if (style) a += ' style="' + TK.html(style) + '"';
      if (c.hide) a += ' hidden';
      if (c.tip) a += ' title="' + TK.html(c.tip) + '"';
      if (c.keys) a += ' aria-keyshortcuts="' + TK.html(c.keys) + '"';
      // An element with no disabled state of its own says it to a screen reader.
      if (c.off && !kind.disables) a += ' aria-disabled="true"';
      return kind.markup(c, a);
    },
    // The attributes of a control's text box or root: its place in the tab
    // order, its name, its state.
    named: function(c) { return c.name ? ' aria-label="' + TK.html(c.name) + '"' : ''; },
    caption: function(c) { return TK.html(c.caption || ''); },

    // The control's parts found in its element, and what markup cannot say.
    adopt: function(c, el) {
      c.el = el;
      TK.kinds[c.kind].adopt(c, el);
      // A text holding U+0000, which markup cannot carry.
      if (c.text && c.caption && c.caption.indexOf('\0') >= 0) c.text.textContent = c.caption;
    },

    kinds: {
      1: {  // label
        classes: function(c) {
          return 'tk-label ' + ['tk-left', 'tk-centre', 'tk-right'][c.align || 0] + (c.vcentre ? ' tk-vcentre' : '');
        },
        markup: function(c, a) {
          return '<div' + a + TK.named(c) + '><span>' + TK.caption(c) + '</span></div>';
        },
        adopt: function(c, el) {
          c.text = el.firstChild;
        },
      },
      2: {  // flat button
        disables: true,
        classes: function() { return 'tk-button tk-flat'; },
        markup: function(c, a) { return TK.buttonMarkup(c, a, ''); },
        adopt: function(c, el) { c.text = el.firstChild; },
      },
      3: {  // latching button
        disables: true,
        classes: function(c) { return 'tk-button tk-latch' + (c.down ? ' tk-down' : ''); },
        markup: function(c, a) { return TK.buttonMarkup(c, a, ' aria-pressed="' + (c.down ? 'true' : 'false') + '"'); },
        adopt: function(c, el) { c.text = el.firstChild; },
      },
      4: {  // check box
        classes: function(c) { return 'tk-check' + (c.checked ? ' tk-on' : ''); },
        markup: function(c, a) {
          return '<div' + a + ' role="checkbox" aria-checked="' + (c.checked ? 'true' : 'false') + '" tabindex="' +
              c.tab + '"' + TK.named(c) + '><span class="tk-mark" aria-hidden="true"></span><span class="tk-check-text">' + TK.caption(c) +
              '</span></div>';
        },
        adopt: function(c, el) {
          c.mark = el.firstChild;
          c.text = el.lastChild;
        },
      },
      5: {  // field
        disables: true,
        classes: function(c) { return c.face ? 'tk-field tk-face' : 'tk-field'; },
        markup: function(c, a) {
          var s = c.spinner, value = '';
          if (s)
            value = ' role="spinbutton" aria-valuenow="' + s.position + '" aria-valuemin="' + s.min +
                '" aria-valuemax="' + s.max + '" aria-valuetext="' + TK.html(c.value) + '"';
          return '<input' + a + ' type="text" tabindex="' + c.tab + '" spellcheck="false" autocomplete="off" value="' +
              TK.html(c.value) + '"' + (c.readOnly ? ' readonly' : '') + (c.off ? ' disabled' : '') + TK.named(c) +
              value + '>';
        },
        adopt: function(c, el) { if (el.value !== c.value) el.value = c.value; },
      },
      6: {  // spinner
        classes: function(c) { return 'tk-spin ' + (c.vertical ? 'tk-vertical' : 'tk-horizontal'); },
        markup: function(c, a) {
          var names = c.arrowNames || ['', ''];
          var arrow = function(cls, name) {
            return '<div class="tk-arrow ' + cls + '" role="button"' + (name ? ' aria-label="' + TK.html(name) + '"' : '') +
                '></div>';
          };
          var next = arrow(c.vertical ? 'tk-up' : 'tk-right', names[0]);
          var prev = arrow(c.vertical ? 'tk-down-arrow' : 'tk-left', names[1]);
          var value = c.field ? ' role="group"' :
              ' role="spinbutton" aria-valuenow="' + c.position + '" aria-valuemin="' + c.min + '" aria-valuemax="' +
              c.max + '"';
          // The previous arrow comes first from the left.
          return '<div' + a + value + TK.named(c) + '>' +
              (c.vertical ? next + prev : prev + next) + '</div>';
        },
        adopt: function(c, el) {
          c.next = el.querySelector(c.vertical ? '.tk-up' : '.tk-right');
          c.prev = el.querySelector(c.vertical ? '.tk-down-arrow' : '.tk-left');
          TK.arrowInput(c, c.next, 0);
          TK.arrowInput(c, c.prev, 1);
        },
      },
      7: {  // drop-down list
        disables: true,
        classes: function() { return 'tk-list'; },
        markup: function(c, a) {
          return '<div' + a + '><input class="tk-list-text" type="text" tabindex="' + c.tab +
              '" spellcheck="false" autocomplete="off" role="combobox" aria-autocomplete="inline" aria-expanded="false"' +
              ' value="' + TK.html(TK.shown(c.model)) + '"' + (c.off ? ' disabled' : '') + TK.named(c) +
              '><div class="tk-list-arrow" aria-hidden="true"></div></div>';
        },
        adopt: function(c, el) {
          c.input = el.firstChild;
          c.arrow = el.lastChild;
          if (c.input.value !== TK.shown(c.model)) c.input.value = TK.shown(c.model);
          // The wheel in 120ths of a notch, as a desktop counts it: a notch is
          // 100 pixels or 3 lines in a browser.
          el.addEventListener('wheel', function(e) {
            if (e.deltaY === 0 || TK.boxOpen || TK.listOpen === c) return;
            var units = Math.round(-e.deltaY * (e.deltaMode === 0 ? 1.2 : e.deltaMode === 1 ? 40 : 120));
            if (TK.took(TK.ev(c.id, 45, units, document.activeElement === c.input ? 1 : 0))) e.preventDefault();
          }, {passive: false});
        },
      },
      8: {  // bevel
        classes: function(c) { return 'tk-bevel tk-bevel-' + c.edge; },
        markup: function(c, a) { return '<div' + a + ' aria-hidden="true"></div>'; },
        adopt: function() {},
      },
    },

    buttonMarkup: function(c, a, pressed) {
      return '<button' + a + ' type="button" tabindex="-1"' + pressed + (c.off ? ' disabled' : '') + TK.named(c) +
          '><span>' + TK.caption(c) + '</span></button>';
    },

    name: function(c, text) {
      c.name = text;
      if (c.popup) c.popup.setAttribute('aria-label', text);
      if (!c.el) return;
      TK.attribute(c.input || c.el, 'aria-label', text);
    },

    setText: function(c, now) {
      if (c.kind === 7) {
        // Text from code is a new text: nothing before it can be undone.
        c.undo = [];
        c.redo = [];
        TK.setModel(c, now, now.length);
        return;
      }
      c.value = now;
      // The cursor goes to the start, now or when the field is next focused:
      // a selection set in a box without the focus would take it from the box that has it.
      c.caretAtStart = true;
      if (!c.el) return;
      c.el.value = now;
      // The start of the text shows, as in a field that was written to.
      if (document.activeElement === c.el) {
        c.el.setSelectionRange(0, 0);
        c.caretAtStart = false;
      }
      c.el.scrollLeft = 0;
      if (c.spinner) TK.showPosition(c.spinner);
    },

    makeForm: function(c) {
      var holder = document.getElementById('tk-window');
      if (!holder) holder = TK.make('div', '', document.body), holder.id = 'tk-window';
      var form = c.el = TK.make('div', 'tk-form', holder);
      form.setAttribute('role', 'main');
      // The window keeps the focus when no control of it can take it.
      form.tabIndex = -1;
      form.hidden = true;
      TK.form = form;
      TK.formId = c.id;
      // The form's holder listens, whichever element becomes the form.
      holder.addEventListener('contextmenu', function(e) {
        if (TK.form && TK.form.contains(e.target) && !(e.target.tagName === 'INPUT' && !e.target.readOnly))
          e.preventDefault();
      });
      // The input of every control, handed to the handlers of its kind.
      ['mousedown', 'pointerdown', 'pointerup', 'pointercancel', 'click', 'keydown', 'keyup', 'beforeinput', 'input',
       'focusin', 'focusout'].forEach(function(type) {
        holder.addEventListener(type, function(e) {
          var c = TK.targetOf(e.target);
          var handler = c && TK.input[c.kind][type];
          if (handler) handler(e, c);
        });
      });
      document.addEventListener('keydown', TK.shortcutKey, true);
      document.addEventListener('keydown', TK.tabKey);
      document.addEventListener('pointerdown', TK.outsidePress, true);
      window.addEventListener('resize', TK.layout);
      window.addEventListener('pagehide', function() { TK.ev(TK.formId, 61); });
    },

    // The control an event's target belongs to; none in a popup.
    targetOf: function(node) {
      var e = node && node.closest ? node.closest('[data-tk], .tk-popup') : null;
      if (!e || !e.dataset.tk || !TK.form || !TK.form.contains(e)) return null;
      var c = TK.els[e.dataset.tk];
      return c && c.el === e ? c : null;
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

    // Tab and Shift+Tab in the window, or with nothing of the page focused:
    // where the focus goes is the toolkit's. The page's own controls around
    // the window keep the browser's order.
    tabKey: function(e) {
      if (e.key !== 'Tab' || e.ctrlKey || e.altKey || e.metaKey || TK.boxOpen || !TK.form || TK.form.hidden) return;
      var f = document.activeElement;
      if (f && f !== document.body && !TK.form.contains(f)) return;
      if (TK.took(TK.ev(TK.formId, 62, e.shiftKey ? 0 : 1, TK.focused()))) e.preventDefault();
    },

    // The control whose element holds the focus, or 0.
    focused: function() {
      var f = document.activeElement;
      var e = f && f !== TK.form && f.closest ? f.closest('.tk') : null;
      return e && TK.form && TK.form.contains(e) ? +e.dataset.tk : 0;
    },

    // The focus given as Tab gives it: a text box has its whole text selected.
    focus: function(id, options) {
      var c = TK.els[id];
      var target = c.input || c.el;
      target.focus(options);
      if (id !== TK.formId && target.select) target.select();
    },

    outsidePress: function(e) {
      var l = TK.listOpen;
      if (l && !l.el.contains(e.target) && !l.popup.contains(e.target)) TK.closePopup(l);
    },

    // -- input, by kind of control ------------------------------------------

    input: {
      1: {},
      2: {  // buttons, flat and latching alike (3)
        // Operated by the pointer alone: a press never takes the focus.
        mousedown: function(e) { e.preventDefault(); },
        pointerdown: function(e, c) {
          var at = TK.local(e, c.el);
          TK.ev(c.id, 1, TK.button(e), at[0], at[1]);
        },
        click: function(e, c) {
          if (e.button !== 0) return;
          TK.ev(c.id, e.detail === 0 ? 3 : 2);
        },
      },
      4: {  // check box
        pointerdown: function(e, c) {
          if (c.pressed >= 0 || TK.boxOpen) return;
          c.pressed = TK.button(e);
          c.el.setPointerCapture(e.pointerId);
        },
        pointerup: function(e, c) {
          if (c.pressed < 0 || TK.button(e) !== c.pressed) return;
          var button = c.pressed, el = c.el;
          c.pressed = -1;
          var at = TK.local(e, el);
          var inside = at[0] >= 0 && at[1] >= 0 && at[0] < el.offsetWidth && at[1] < el.offsetHeight;
          if (button === 0 && inside) TK.toggle(c);
          TK.ev(c.id, 11, button, at[0], at[1]);
        },
        pointercancel: function(e, c) { c.pressed = -1; },
        keydown: function(e) {
          if (e.key === ' ' && !e.ctrlKey && !e.altKey && !e.metaKey) e.preventDefault();
        },
        keyup: function(e, c) {
          if (e.key !== ' ' || e.ctrlKey || e.altKey || e.metaKey || TK.boxOpen) return;
          e.preventDefault();
          TK.toggle(c);
          TK.ev(c.id, 12);
        },
        // A click with no press behind it is a screen reader's.
        click: function(e, c) {
          if (e.detail === 0 && e.button === 0 && c.pressed < 0) TK.ev(c.id, 13);
        },
      },
      5: {  // field
        input: function(e, c) { c.value = c.el.value; },
        focusout: function(e, c) { TK.deselect(c.el); },
        focusin: function(e, c) {
          if (c.caretAtStart) c.el.setSelectionRange(0, 0);
          c.caretAtStart = false;
        },
        keydown: function(e, c) {
          var keys = {ArrowUp: 0, ArrowDown: 1, Home: 2, End: 3};
          if (!(e.key in keys)) return;
          var k = keys[e.key];
          var plain = !e.ctrlKey && !e.altKey && !e.metaKey && !e.shiftKey;
          if (k >= 2 && !plain) return;
          // A single line has no line above or below to go to.
          if (TK.took(TK.ev(c.id, 20, k)) || k < 2) e.preventDefault();
        },
      },
      6: {},  // the spinner's arrows listen themselves (arrowInput)
      7: {  // drop-down list
        mousedown: function(e, c) { if (e.target !== c.input) e.preventDefault(); },
        pointerdown: function(e, c) {
          if (e.button !== 0 || TK.boxOpen) return;
          var onArrow = e.target === c.arrow;
          // A tap opens the items, as a finger cannot aim at the small arrow;
          // a tap on the text of an open list puts the keyboard there instead.
          var tap = e.pointerType === 'touch' && !(TK.listOpen === c && e.target === c.input);
          if (!onArrow && !tap) return;
          e.preventDefault();
          if (!tap) c.input.focus();
          TK.dropDown(c);
        },
        // The list's own editing: each edit of the text is applied to its
        // model here, so that the text stays exactly what was typed or pasted;
        // what an edit and a key mean is the toolkit's.
        beforeinput: function(e, c) {
          if (e.isComposing || e.inputType === 'insertCompositionText') return;
          e.preventDefault();
          if (TK.boxOpen) return;
          var input = c.input;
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
        },
        input: function(e, c) {
          // What the page let through itself (a composition) is read back.
          var now = TK.unshown(c.input.value);
          if (now !== c.model) TK.edit(c, now, c.input.selectionStart, null);
        },
        keydown: function(e, c) {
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
        },
        focusout: function(e, c) {
          if (e.target !== c.input) return;
          if (TK.listOpen === c) TK.closePopup(c);
          TK.deselect(c.input);
        },
      },
      8: {},
    },

    // The arrows and the popup's rows listen for themselves: a browser aims
    // a finger's tap at an element that listens, and these are small or
    // lie close to a text box.
    arrowInput: function(c, arrow, direction) {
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
    },
    popupInput: function(c, p) {
      p.addEventListener('mousedown', function(e) { e.preventDefault(); });
      p.addEventListener('pointermove', function(e) {
        var row = e.target.closest('.tk-item');
        if (row) TK.highlight(c, +row.dataset.index);
      });
      p.addEventListener('click', function(e) {
        var row = e.target.closest('.tk-item');
        if (!row || e.button !== 0) return;
        TK.closePopup(c);
        TK.ev(c.id, 40, +row.dataset.index);
      });
    },

    toggle: function(c) {
      TK.showChecked(c, !c.checked);
      return TK.ev(c.id, 10, c.checked ? 1 : 0);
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
      if (!c.el) return;
      c.el.setAttribute('aria-checked', checked ? 'true' : 'false');
      c.el.classList.toggle('tk-on', checked);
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
      if (!c.el) return;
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

    // The popup is made when it first opens.
    popupOf: function(c) {
      if (c.popup) return c.popup;
      var p = c.popup = TK.make('div', 'tk-popup');
      p.id = 'tk-popup-' + c.id;
      p.setAttribute('role', 'listbox');
      if (c.name) p.setAttribute('aria-label', c.name);
      p.hidden = true;
      c.input.setAttribute('aria-controls', p.id);
      TK.popupInput(c, p);
      return p;
    },

    showPopup: function(c, left, top, width, height, current) {
      var p = TK.popupOf(c);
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
      if (TK.listOpen === c) TK.listOpen = null;
      if (!c.popup) return;
      c.popup.hidden = true;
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

  $TK__postset: 'TK.separator(); TK.input[3] = TK.input[2];',
  tk_web_apply__deps: ['$TK', 'malloc'],
  tk_web_apply: function(changes, count, texts, length, units) {
    var all = TK.str(texts, length);
    // Bytes that are no UTF-8 read as more or fewer characters: each text alone, then.
    TK.apply(changes >> 2, count, texts, all.length === units ? all : null);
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
  tk_web_measure__deps: ['$TK'],
  tk_web_measure: function(face, faceLength, height, bold, text, length) {
    var name = TK.str(face, faceLength);
    var font = TK.fontOf(name, height, bold);
    if (!TK.canvas) TK.canvas = document.createElement('canvas').getContext('2d');
    var g = TK.canvas;
    if (TK.canvasFont !== font) g.font = TK.canvasFont = font;
    g.letterSpacing = TK.spacingOf(name);
    var lines = TK.str(text, length).split('\n'), width = 0;
    lines.forEach(function(line) { width = Math.max(width, g.measureText(line).width); });
    var line = TK.lineHeights[font];
    if (!line) {
      var m = g.measureText('Mg');
      line = TK.lineHeights[font] = Math.ceil((m.fontBoundingBoxAscent || 0) + (m.fontBoundingBoxDescent || 0)) || 13;
    }
    return Math.ceil(width) | ((line * lines.length) << 16);
  },
  tk_web_text__deps: ['$TK'],
  tk_web_text: function(id) {
    var c = TK.els[id];
    return TK.block(c.kind === 7 ? c.model : c.value);
  },
  tk_web_popup__deps: ['$TK'],
  tk_web_popup: function(id, left, top, width, height, current) {
    TK.showPopup(TK.els[id], left, top, width, height, current);
  },
  tk_web_window_show__deps: ['$TK'],
  tk_web_window_show: function(latched, firstFocus) {
    // The viewport is read before anything is written, so that reading it
    // lays nothing out.
    var scale = TK.fit();
    if (!TK.built) TK.build();
    TK.scaleTo(scale);
    TK.form.style.setProperty('--tk-latched', TK.colourOf(latched));
    // The page's first picture of the window, if it has one, gives way.
    var first = TK.form.parentNode.querySelector('.tk-first');
    if (first) first.remove();
    TK.form.hidden = false;
    // The window's first control takes the focus, unless the page's has it;
    // not on a screen worked by touch, where a focused text box would
    // bring the on-screen keyboard up over the window.
    var f = document.activeElement;
    if (firstFocus && (!f || f === document.body) && !matchMedia('(pointer: coarse)').matches)
      TK.focus(firstFocus, {preventScroll: true});
    document.documentElement.classList.add('tk-shown');
    if (Module['onWindowShown']) Module['onWindowShown']();
  },
  tk_web_window_close__deps: ['$TK'],
  tk_web_window_close: function() {
    TK.ev(TK.formId, 61);
    if (TK.form) TK.form.hidden = true;
    document.documentElement.classList.add('tk-closed');
  },
  tk_web_focused__deps: ['$TK'],
  tk_web_focused: function() { return TK.focused(); },
  tk_web_focus__deps: ['$TK'],
  tk_web_focus: function(id) { TK.focus(id); },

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
