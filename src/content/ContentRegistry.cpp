// Placeholder until the scene builders land.
