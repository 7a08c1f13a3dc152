// Placeholder until the solar table lands.
