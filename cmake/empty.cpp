// The shared library of the game's components for tests has no sources of its own.
