// Placeholder until the program's generated resources land.
