// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's own work: the service worker that keeps the app for offline use.
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  addEventListener('load', function() {
    navigator.serviceWorker.register('sw.js').catch(function() {});
  });
}
