#pragma once

// Each lesson topic registers its windows with the form registry, so that the
// menu dispatch can show them by name. A topic that registers nothing leaves its
// menu items opening empty lesson windows.
void registerCharacteristicsLessons();
void registerSpacesLessons();
void registerSpectrumLessons();
void registerImagesLessons();
void registerRadiationLessons();
void registerSolutionsLessons();

void registerAllLessons();
