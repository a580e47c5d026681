// SPDX-License-Identifier: GPL-3.0-or-later
// Runs before the node headless program starts: it sees the environment node was started with
// ($DK_ASSETS, $TMPDIR, $HOME...), as the desktop program sees its own.
Module['preRun'] = [function () {
  Object.assign(ENV, process.env);
}];
