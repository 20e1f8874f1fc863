/*
 * Hands the process to Shell::run and returns its exit status.
 */
#include "ui/app/shell.h"

int main(int argc, char** argv) {
    return Shell::run(argc, argv);
}
