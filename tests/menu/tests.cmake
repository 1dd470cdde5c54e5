# The intro, fly-through and menu screens: in-process scene tests (tarot_tests) and runs of the built
# app with scripts against a card server started by the test.
