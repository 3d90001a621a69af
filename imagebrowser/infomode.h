#pragma once

#include <QStringList>

#include <cstdio>

namespace ImageBrowser {

// `obrazak --info PATH...`: for each file the status text its preview would show, one line on
// out; a file or decoder error as "name: message" on err. Answers the exit status: 1 when any
// file failed, else 0. Decodes at natural size in high quality, like a fresh window.
int runInfo(const QStringList &paths, std::FILE *out = stdout, std::FILE *err = stderr);

} // namespace ImageBrowser
