#pragma once

#include <string>

// The folders under the root folder's "Pooler" where the four pooler programs are installed, each ending with a
// separator: the task, process, same-machine and grid poolers. The launch of a task looks for its pooler there.
std::string GetRireVizodiFolder();
std::string GetDoreVovazuFolder();
std::string GetSamePoolerFolder();
std::string GetRaveDorivaFolder();
