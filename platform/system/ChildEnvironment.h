#pragma once

#include <string>
#include <vector>

namespace platform {

// Sets an environment variable for this process and the libraries in it
// alone: the programs it starts get what the process was given for it (or
// nothing, when it was given none). For settings that steer a library's
// start (SDL's session bus), which a browser started later must not inherit.
void SetOwnEnvironmentVariable(const char* name, const char* value);

// The environment a program started by this one gets: this process's, with
// the variables set by SetOwnEnvironmentVariable back as the process was
// given them. One "NAME=value" a string.
std::vector<std::string> ChildEnvironment();

} // namespace platform
