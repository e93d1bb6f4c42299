// Addresses of the maker's, its divisions' and its sister brands' sites and of
// the update server. They are settings of the installation (environment
// variables, read at each use); an empty one opens or sends nothing.
#pragma once

#include <string>

struct OutsideSites {
    std::string maker;      // ORVIX_MAKER_SITE, e.g. "http://www.example.com"
    std::string tessel;     // ORVIX_TESSEL_SITE
    std::string quenza;     // ORVIX_QUENZA_SITE
    std::string dovrel;     // ORVIX_DOVREL_SITE
    std::string sorvik;     // ORVIX_SORVIK_SITE
    std::string harnet;     // ORVIX_HARNET_SITE
};

OutsideSites Sites();

// "http://" and ORVIX_UPDATE_HOST (host[:port]; an "http://" prefix is also
// taken), no trailing slash; empty when the setting is empty.
std::string UpdateServer();

// A window (or, for Redirect, the current one) on site + path; nothing when the
// site is not configured.
void OpenSiteWindow(const std::string& site, const std::string& path, const std::string& windowName);
void RedirectToSite(const std::string& site);
