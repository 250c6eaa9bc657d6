// Anchor of the shared test-fixture library.
