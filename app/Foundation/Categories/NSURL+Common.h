#pragma once

#include <map>
#include <string>

#include "platform/core/Url.h"

// The URL's query parameters: the query (as written) cut at every "&", each piece at its first "="; pieces
// without "=" are skipped; the key is the part before "=" unchanged, the value everything after it with
// percent escapes resolved as UTF-8 ("+" stays "+"); a piece whose value does not decode is skipped; a later
// piece replaces an earlier one with the same key. No query gives an empty dictionary.
std::map<std::string, std::string> queryParams(const core::Url& url);

// Keeps a file out of device backups. This system makes no device backups, so every existing file is already
// out of them: true when the file URL names an existing file, false otherwise.
bool addSkipBackupAttributeToItemAtURL(const core::Url& fileUrl);
