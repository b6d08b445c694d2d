# Build settings. None of these values is ever logged by the game.
# Shared with the code through a generated header (see src/ when it exists).
