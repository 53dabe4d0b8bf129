import warrior, fx, chars, level, ui, foes
for m in (warrior, fx, chars, level, ui, foes):
    m.build()
