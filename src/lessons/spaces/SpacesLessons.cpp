#include "lessons/Lessons.h"

void registerSpacesLessons() {}
