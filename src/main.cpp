#include "data/app.h"

int main() {
    App app;
    return 0;
}
