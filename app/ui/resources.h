#pragma once

namespace App {

// Registers the editor's compiled-in icons (":/tagora/…"). A static library's resources are
// not registered by themselves; every window that shows them calls this first. Safe to repeat.
void initAppResources();

} // namespace App
