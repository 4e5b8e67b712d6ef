"""Placeholder until drawn."""


def build():
    pass
