#include "editor/ui/startup.h"

int main(int argc, char **argv)
{
    return Editor::runEditor(argc, argv);
}
