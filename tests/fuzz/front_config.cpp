// SPDX-License-Identifier: GPL-3.0-or-later
// The front end's config reader on any config.json: every link address it lets through is a
// plain http(s) page address (the link-address filter), and what it gives back is saved and
// read again unchanged, without a problem.
#include "app/front_config.h"
#include "app/link_opener.h"
#include "harness.h"

namespace {

/// The filter's rule, written out again: http:// or https://, a host, printable ASCII only,
/// none of the characters that could leave a quoted or shell-safe string.
bool plainPageAddress(const std::string& a) {
    size_t scheme = a.rfind("https://", 0) == 0 ? 8 : a.rfind("http://", 0) == 0 ? 7 : 0;
    if (scheme == 0 || a.size() <= scheme || a.size() > 2000) return false;
    if (std::string("/?#:@").find(a[scheme]) != std::string::npos) return false;
    for (char ch : a) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f || std::string("\"'`\\<>{}|^").find(ch) != std::string::npos) return false;
    }
    return true;
}

bool same(const dk::FrontConfig& a, const dk::FrontConfig& b) {
    return a == b;  // every key, the grown-ups' corner's too
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using dk::fuzz::require;
    std::string text = dk::fuzz::textOf(data, size);
    std::string problem;
    dk::FrontConfig config = dk::parseFrontConfig(text, &problem);
    for (const std::string* url : {&config.storeUrl, &config.studioUrl, &config.privacyUrl}) {
        require(plainPageAddress(*url), "only plain page addresses get through", *url);
        require(dk::isSafeWebAddress(*url), "the filter agrees with its rule", *url);
    }
    std::string again;
    dk::FrontConfig back = dk::parseFrontConfig(dk::serializeFrontConfig(config), &again);
    require(again.empty(), "a saved config reads back without a problem", again);
    require(same(back, config), "a saved config reads back the same");
    // The filter on the input's own bytes: whatever it passes keeps to the rule.
    if (dk::isSafeWebAddress(text)) require(plainPageAddress(text), "the filter passes only plain page addresses", text);
    return 0;
}
