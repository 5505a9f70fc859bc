#pragma once

#include <optional>
#include <string>

// The application's documents folder, inside its private data folder (created when missing).
std::string documentFolder();
// The application's caches folder, inside its private data folder (created when missing).
std::string cachesFolder();
// The path "<folder>/<name>", with the folder created (and any missing parents) unless a folder is already
// there. The name stays inside the folder: nothing for an empty or absolute name, one with a ".." component,
// or a folder that cannot be created.
std::optional<std::string> createSubFolder(const std::string& folder, const std::string& name);
