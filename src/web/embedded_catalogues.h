// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's compiled catalogues (po/*.po through msgfmt), compiled into the browser module at
// build time: the page's language needs no request and works offline.

#include <map>
#include <string>

namespace dk {

/// Adds every language's catalogue bytes, by its code ("de", "pt").
void addEmbeddedCatalogues(std::map<std::string, std::string>& out);

}  // namespace dk
