/*
 * Program entry: returns whatever App::runEditor makes of argc and argv.
 */
#include "app/ui/startup.h"

int main(int argc, char **argv)
{
    return App::runEditor(argc, argv);
}
