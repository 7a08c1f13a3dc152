#include "lessons/Lessons.h"

void registerSolutionsLessons()
{
}
