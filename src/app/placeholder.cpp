// Placeholder until the application frame lands.
