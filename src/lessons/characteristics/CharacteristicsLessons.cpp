#include "lessons/Lessons.h"

void registerCharacteristicsLessons() {}
