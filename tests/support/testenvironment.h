#pragma once

#include <QString>

// Gives the test process private XDG folders (config, data, cache, runtime) in a temporary
// directory, so no test reads or writes the user's real settings and sockets of parallel test
// processes never meet. Called by the test mains before the application object exists.
namespace TestSupport {

void isolateUserFolders();

// Root of the private folders made by isolateUserFolders().
QString privateRoot();

// Removes the private folders; the test mains call it after the tests ran.
void removePrivateRoot();

} // namespace TestSupport
