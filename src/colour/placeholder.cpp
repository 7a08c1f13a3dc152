// Placeholder until the colour services land.
