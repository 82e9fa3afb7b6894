// The silhouette of a flat figure, in one colour.
#pragma name _Z81/Other/UnitShadowEffect
#pragma blend alpha
#pragma depth test

uniform sampler2D _MainTex = white;
uniform vec4 _Color = vec4(1.0);
// The figure hides and is hidden as if it leaned this many degrees towards the viewer.
uniform float _DepthAngle;
// 8 draws it in front of everything.
uniform float _ZTEST = 4.0;

#pragma vertex
void main() {
  StandardVertex();
  vec3 leaning = aPosition - vec3(0.0, 0.0, aPosition.y * tan(radians(_DepthAngle)));
  vec4 clip = uWorldToClip * (uToWorld * vec4(leaning, 1.0));
  gl_Position.z = (_ZTEST == 8.0 ? -0.999 : clip.z / clip.w) * gl_Position.w;
}

#pragma fragment
void main() {
  outColor = vec4(_Color.rgb, _Color.a * texture(_MainTex, vUv).a * vColor.a);
}
