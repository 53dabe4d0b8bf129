import warrior, fx, chars, level, ui, foes, logo, items, shots, rewards
for m in (warrior, fx, chars, level, ui, foes, logo, items, shots, rewards):
    m.build()

# Pictures made from other content (star grades, level thumbnails from the maps).
import thumbs
thumbs.stars()
thumbs.sparkle()
for i in range(1, 25):
    thumbs.thumbnail(i)
