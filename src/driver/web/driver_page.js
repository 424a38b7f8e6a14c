// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The driver page's side for strahomir-script-web: runs the script a line at
// a time, hands over what the program printed and the input each line asks
// for, and says where on screen each part of a control is. It reads the page;
// every input is the browser's own, sent by strahomir-script-web.
var TKD = {
  ready: false,
  out: [],
  err: [],

  // One line, as base64 of its bytes: its status, output and request.
  step: function(base64) {
    var bytes = Uint8Array.from(atob(base64), function(c) { return c.charCodeAt(0); });
    var p = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, p);
    var status = _drv_step(p, bytes.length);
    _free(p);
    var block = _drv_request();
    var length = HEAPU32[block >> 2];
    var request = new TextDecoder().decode(HEAPU8.subarray(block + 4, block + 4 + length));
    _free(block);
    return {status: status, request: request ? JSON.parse(request) : null, state: TKD.take()};
  },

  // What was printed since the last call, and whether a box is open.
  take: function() {
    var state = {out: TKD.out, err: TKD.err, box: TK.boxOpen, list: !!TK.listOpen};
    TKD.out = [];
    TKD.err = [];
    return state;
  },

  element: function(id, part) {
    var c = TK.els[id];
    if (part === 'ok') return document.getElementById('tk-box-ok');
    if (!c) return null;
    if (part === 'arrow') return c.arrow;
    if (part === 'text') return c.input;
    if (part === 'next') return c.next;
    if (part === 'prev') return c.prev;
    if (part && part.indexOf('item:') === 0) {
      var row = c.popup.children[+part.slice(5)];
      if (!row) return null;
      // Brought into view as a scrolled list shows it, then pointed at.
      var p = c.popup;
      if (row.offsetTop < p.scrollTop) p.scrollTop = row.offsetTop;
      else if (row.offsetTop + row.offsetHeight > p.scrollTop + p.clientHeight)
        p.scrollTop = row.offsetTop + row.offsetHeight - p.clientHeight;
      return row;
    }
    return c.el;
  },

  // The part's box in the viewport's pixels, after scrolling it into view.
  rect: function(id, part) {
    var e = TKD.element(id, part);
    if (!e) return null;
    var r = e.getBoundingClientRect();
    if (r.bottom > innerHeight || r.top < 0 || r.right > innerWidth || r.left < 0) {
      e.scrollIntoView({block: 'nearest', inline: 'nearest'});
      r = e.getBoundingClientRect();
    }
    return {x: r.left, y: r.top, width: r.width, height: r.height};
  },

  // The keyboard focus given to a control, as a program sets it.
  focus: function(id) {
    var c = TK.els[id];
    var target = c.input || c.el;
    target.focus();
    return document.activeElement === target;
  },

  // Resolves once nothing the program posted is waiting to run.
  settled: function() {
    if (!TK.postScheduled) return TKD.take();
    return new Promise(function(resolve) {
      var channel = new MessageChannel();
      var tries = 0;
      channel.port1.onmessage = function() {
        if (TK.postScheduled && ++tries < 1000) channel.port2.postMessage(0);
        else resolve(TKD.take());
      };
      channel.port2.postMessage(0);
    });
  },
};

var Module = {
  print: function(line) { TKD.out.push(line); },
  printErr: function(line) { TKD.err.push(line); },
  onRuntimeInitialized: function() { TKD.ready = true; },
};
