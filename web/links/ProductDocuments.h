// Where the documents of a model are: its failure-Cv file in the document folder
// and its cut sheet on the maker's or a division's web site.
#pragma once

#include <string>

// Failure-Cv document of a model (the calculator's Style) in a division
// (TDivision); empty when there is none.
void GetFailCvFile(const std::string& Model, int Division, std::string& S);

// Cut-sheet address of a model; empty when there is none or its site's address is
// not configured.
void GetCutsheetURL(const std::string& Model, std::string& S);

// Web addresses (scheme and host, as "http://www.example.com") of the maker's, the
// small-flow division's and the sanitary division's sites; set once at start-up.
void SetCutsheetSites(std::string maker, std::string smallFlow, std::string sanitary);
