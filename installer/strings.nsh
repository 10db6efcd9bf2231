; The installer's own texts; MUI brings the rest in both languages.

LangString RemoveSettingsQuestion ${LANG_ENGLISH} "Also remove your Orvane settings and the wallpaper picture Orvane made ($WINDIR\OrvaneBg.bmp)?"
LangString RemoveSettingsQuestion ${LANG_FRENCH} "Supprimer aussi vos réglages d'Orvane et l'image de fond d'écran créée par Orvane ($WINDIR\OrvaneBg.bmp) ?"
